// Drawing and state of a push button.
#include "pushbutton.h"

#include "bevel.h"
#include "fonts.h"
#include "imagestore.h"

#include <QPainter>

namespace quorbin {

PushButton::PushButton(const Placement& placement, ImageStore& images, QWidget* parent)
    : QPushButton(parent),
      images_(images),
      textColour_(toQColor(placement.text)),
      metrics_(lineMetrics(placement.font))
{
    setFont(fontFor(placement.font));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PushButton::apply(const CommandButton& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.Caption != shown_.Caption)
        setText(QString::fromStdString(state.Caption));
    if (!applied_ || state.Enabled != shown_.Enabled)
        setEnabled(state.Enabled);
    if (!applied_ || state.MousePointer != shown_.MousePointer) {
        if (state.MousePointer == CustomPointer)
            setCursor(images_.handCursor());
        else
            unsetCursor();
    }
    if (!applied_ || state.ToolTipText != shown_.ToolTipText) {
        // A picture button is named by its tool tip, as it shows no caption.
        setToolTip(QString::fromStdString(state.ToolTipText));
        setAccessibleName(toolTip());
    }
    if (!applied_ || state.BackColor != shown_.BackColor || state.Picture != shown_.Picture)
        update();
    shown_ = state;
    applied_ = true;
}

TextBlock PushButton::captionFor(const QString& text) const
{
    return TextBlock(text, font(), metrics_, textArea(), TextFlags);
}

const TextBlock& PushButton::caption() const
{
    return captions_.get(text(), textArea(), [this](const QString& t) { return captionFor(t); });
}

bool PushButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void PushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, toQColor(shown_.BackColor));
    const bool down = isDown();
    if (down)
        drawPressedEdge(p, r);
    else
        drawRaisedEdge(p, r);
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);

    if (shown_.Picture != Image::None) {
        const QPixmap& picture = images_.pixmap(shown_.Picture, devicePixelRatioF(), !isEnabled());
        const QSize size = naturalSize(shown_.Picture);
        const QPoint at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2) + shift;
        p.drawPixmap(at, picture);
    } else {
        if (isEnabled()) {
            p.setPen(textColour_);
            caption().draw(p, shift);
        } else {
            drawGreyedText(p, caption());
        }
    }
    if (showsFocus(*this))
        drawFocusRect(p, r.adjusted(4, 4, -4, -4));
}

} // namespace quorbin
