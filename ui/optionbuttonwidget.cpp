// Drawing and state of an option button.
#include "optionbuttonwidget.h"

#include "bevel.h"
#include "devicepixels.h"
#include "fonts.h"

#include <QPainter>

namespace quorbin {

namespace {
constexpr int Mark = 12; // the selection mark's diameter
constexpr int MarkLeft = 2;
constexpr int TextLeft = 18;
} // namespace

OptionButtonWidget::OptionButtonWidget(const Placement& placement, QWidget* parent)
    : QRadioButton(parent),
      placement_(placement)
{
    setFont(fontFor(placement.font));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OptionButtonWidget::apply(const OptionButton& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.Caption != shown_.Caption)
        setText(QString::fromStdString(state.Caption));
    // The pair is exclusive: checking one unchecks its partner, and Qt keeps the checked one
    // checked until then, so both end as the model says whichever is applied first.
    if (!applied_ || state.Value != shown_.Value)
        setChecked(state.Value);
    update();
    shown_ = state;
    applied_ = true;
}

QRect OptionButtonWidget::textArea() const { return QRect(TextLeft, 0, width() - TextLeft - 1, height()); }

TextBlock OptionButtonWidget::captionFor(const QString& text) const
{
    return TextBlock(text, font(), lineMetrics(placement_.font), textArea(), TextFlags);
}

const TextBlock& OptionButtonWidget::caption() const
{
    return captions_.get(text(), textArea(), [this](const QString& t) { return captionFor(t); });
}

bool OptionButtonWidget::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(placement_.background));

    // The classic round mark: a sunken ring around a white well, a black dot when selected.
    const int markTop = (height() - Mark) / 2; // on a whole pixel
    const QRectF mark(MarkLeft, markTop, Mark, Mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(edge::Shadow);
    p.drawPie(mark, 45 * 16, 180 * 16);
    p.setBrush(edge::Highlight);
    p.drawPie(mark, 225 * 16, 180 * 16);
    const QRectF inner = mark.adjusted(1, 1, -1, -1);
    p.setBrush(edge::DarkShadow);
    p.drawPie(inner, 45 * 16, 180 * 16);
    p.setBrush(edge::Light);
    p.drawPie(inner, 225 * 16, 180 * 16);
    p.setBrush(Qt::white);
    p.drawEllipse(mark.adjusted(2, 2, -2, -2));
    if (isChecked()) {
        p.setBrush(Qt::black);
        p.drawEllipse(mark.center(), 2, 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setPen(toQColor(placement_.text));
    caption().draw(p);
    if (showsFocus(*this)) {
        const QRect ink = caption().inkOnDevice(p);
        const DevicePixels device(p);
        drawFocusAround(p, ink, device.map(rect()));
    }
}

} // namespace quorbin
