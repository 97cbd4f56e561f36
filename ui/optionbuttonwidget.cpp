// Drawing and state of an option button.
#include "optionbuttonwidget.h"

#include "bevel.h"
#include "devicepixels.h"
#include "fonts.h"

#include <QPainter>

namespace quorbin {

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

QRect OptionButtonWidget::textArea() const { return toQRect(optionTextArea(width(), height())); }

TextBlock OptionButtonWidget::captionFor(const QString& text) const
{
    return TextBlock(text, font(), lineMetrics(placement_.font), textArea(), OptionCaption);
}

const TextBlock& OptionButtonWidget::caption() const
{
    return captions_.get(text(), textArea(), [this](const QString& t) { return captionFor(t); });
}

bool OptionButtonWidget::hitButton(const QPoint& pos) const
{
    return PixelRect{0, 0, width(), height()}.contains(pos.x(), pos.y());
}

void OptionButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(placement_.background));

    // The classic round mark: a sunken ring around a white well, a black dot when selected.
    const QRectF mark(toQRect(optionMark(height())));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(edge::Shadow);
    p.drawPie(mark, 45 * 16, 180 * 16);
    p.setBrush(edge::Highlight);
    p.drawPie(mark, 225 * 16, 180 * 16);
    constexpr int ring = OptionMark::Ring;
    const QRectF inner = mark.adjusted(ring, ring, -ring, -ring);
    p.setBrush(edge::DarkShadow);
    p.drawPie(inner, 45 * 16, 180 * 16);
    p.setBrush(edge::Light);
    p.drawPie(inner, 225 * 16, 180 * 16);
    p.setBrush(Qt::white);
    p.drawEllipse(mark.adjusted(2 * ring, 2 * ring, -2 * ring, -2 * ring));
    if (isChecked()) {
        p.setBrush(Qt::black);
        p.drawEllipse(mark.center(), OptionMark::Dot, OptionMark::Dot);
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
