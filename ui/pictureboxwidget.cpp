// Drawing, state and clicks of a picture box.
#include "pictureboxwidget.h"

#include "accessibility.h"
#include "bevel.h"
#include "devicepixels.h"
#include "imagestore.h"
#include "layout.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quorbin {

PictureBoxWidget::PictureBoxWidget(ImageStore& images, QWidget* parent) : QWidget(parent), images_(images)
{
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the starting value: KeyboardReach::update() switches it between TabFocus and NoFocus as
    // the box comes into view or is covered.
    setFocusPolicy(Qt::TabFocus);
}

void PictureBoxWidget::apply(const PictureBox& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.MousePointer != shown_.MousePointer)
        images_.pointWith(*this, state.MousePointer == CustomPointer);
    if (!applied_ || state.Visible != shown_.Visible)
        setVisible(state.Visible);
    const bool changed = !applied_ || state.Picture != shown_.Picture || state.BackColor != shown_.BackColor;
    // What a screen reader is told: the name says the face, the checked state the mark.
    const bool renamed = applied_ && faceOf(state) != faceOf(shown_);
    // Both comparisons need the old shown_, so they come before it is replaced; on the first apply
    // they are false and nothing is announced.
    const bool remarked = applied_ && markedIn(state) != markedIn(shown_);
    shown_ = state;
    applied_ = true;
    if (changed)
        update();
    if (accessibilityActive() && renamed) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (accessibilityActive() && remarked) {
        // The event's state names the flags that changed, not their new values, so `checked` is
        // set here even when the mark is taken away.
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent marked(this, checked);
        QAccessible::updateAccessibility(&marked);
    }
}

int PictureBoxWidget::faceOf(const PictureBox& state) { return faceShown(state.Picture); }

void PictureBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawSunkenEdge(p, rect());
    const QRect inner = insideEdge(p, rect());
    const DevicePixels device(p);
    p.fillRect(inner, toQColor(shown_.BackColor));
    if (shown_.Picture != Image::None) {
        // Transparent pixels of the picture let the background colour show: a marked die shows yellow.
        p.setClipRect(inner);
        device.drawPixmap(inner.topLeft(), images_.pixmap(shown_.Picture, devicePixelRatioF()));
        p.setClipping(false);
    }
    if (showsFocus(*this)) {
        const int w = 2 * device.line();
        drawFocusRing(p, inner.adjusted(w, w, -w, -w));
    }
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held resets this, so the left release that
    // follows does not click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the box cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace quorbin

namespace quorbin {

void PictureBoxWidget::keyPressEvent(QKeyEvent* event)
{
    // KeyboardReach::keyPress() leaves Space to the focused control; this only arms the box, and
    // the click comes on release.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spacePressed_ = true;
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBoxWidget::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void PictureBoxWidget::focusOutEvent(QFocusEvent* event)
{
    // A Space still held as the focus leaves is forgotten, so its later release cannot click.
    spacePressed_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void PictureBoxWidget::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send auto-repeated releases too; skipping them makes one long press a single
    // click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spacePressed_) {
        spacePressed_ = false;
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace quorbin
