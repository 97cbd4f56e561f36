// Drawing and state of a push button.
#include "pushbutton.h"

#include "bevel.h"
#include "devicepixels.h"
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
    // Tab can bring the focus here, but a mouse click leaves it where it was.
    setFocusPolicy(Qt::TabFocus);
    // Holds because paintEvent fills the whole rectangle before drawing anything else, so Qt need
    // not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Passes on only the properties that differ from shown_; until applied_ is set, every one counts
// as changed, so the defaults in shown_ can't hide a first value.
void PushButton::apply(const CommandButton& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.Caption != shown_.Caption)
        setText(QString::fromStdString(state.Caption));
    if (!applied_ || state.Enabled != shown_.Enabled)
        setEnabled(state.Enabled);
    if (!applied_ || state.MousePointer != shown_.MousePointer)
        images_.pointWith(*this, state.MousePointer == CustomPointer);
    if (!applied_ || state.ToolTipText != shown_.ToolTipText)
        setToolTip(QString::fromStdString(state.ToolTipText));
    // paintEvent reads these two straight from shown_, so no Qt setter asks for the repaint.
    // update() only queues it, and shown_ is stored by the time it runs.
    if (!applied_ || state.BackColor != shown_.BackColor || state.Picture != shown_.Picture)
        update();
    shown_ = state;
    applied_ = true;
}

TextBlock PushButton::captionFor(const QString& text) const
{
    return TextBlock(text, font(), metrics_, textArea(), ButtonCaption);
}

const TextBlock& PushButton::caption() const
{
    // Text and area are enough to find a block again, as the font and metrics are set once in the
    // constructor. The reference may be overwritten by a later caption, so use it at once.
    return captions_.get(text(), textArea(), [this](const QString& t) { return captionFor(t); });
}

bool PushButton::hitButton(const QPoint& pos) const
{
    return PixelRect{0, 0, width(), height()}.contains(pos.x(), pos.y());
}

void PushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QRect face = insideEdge(p, r); // in device pixels
    p.fillRect(r, toQColor(shown_.BackColor));
    const bool down = isDown();
    if (down)
        drawPressedEdge(p, r);
    else
        drawRaisedEdge(p, r);
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);

    QRect content; // in device pixels, for the focus ring
    if (shown_.Picture != Image::None) {
        const QPixmap& picture = images_.pixmap(shown_.Picture, devicePixelRatioF(), !isEnabled());
        const QSize size = naturalSize(shown_.Picture);
        const DevicePixels device(p);
        // Centred in logical pixels, then mapped to the device: a picture 32 wide in a button 100
        // wide starts at 34, or 35 while pressed.
        const QPoint at = device.map(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2) + shift);
        device.drawPixmap(at, picture);
        content = QRect(at, picture.size());
    } else if (isEnabled()) {
        p.setPen(textColour_);
        caption().draw(p, shift);
        // inkOnDevice draws the caption again and scans its pixels, so it runs only when a ring
        // needs it.
        if (showsFocus(*this))
            content = caption().inkOnDevice(p, shift);
    } else {
        drawGreyedText(p, caption());
    }
    // A greyed or blank caption leaves content empty and gets no ring.
    if (showsFocus(*this) && !content.isEmpty())
        drawFocusAround(p, content, face);
}

} // namespace quorbin
