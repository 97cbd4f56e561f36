// Drawing, state and clicks of a picture box.
#include "pictureboxwidget.h"

#include "bevel.h"
#include "imagestore.h"
#include "layout.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorbin {

namespace {
constexpr int Border = 2;
}

PictureBoxWidget::PictureBoxWidget(ImageStore& images, QWidget* parent) : QWidget(parent), images_(images)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::apply(const PictureBox& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.MousePointer != shown_.MousePointer) {
        if (state.MousePointer == CustomPointer)
            setCursor(images_.handCursor());
        else
            unsetCursor();
    }
    if (!applied_ || state.Visible != shown_.Visible)
        setVisible(state.Visible);
    if (!applied_ || state.Picture != shown_.Picture || state.BackColor != shown_.BackColor)
        update();
    shown_ = state;
    applied_ = true;
}

void PictureBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawSunkenEdge(p, rect());
    const QRect inner = rect().adjusted(Border, Border, -Border, -Border);
    p.fillRect(inner, toQColor(shown_.BackColor));
    if (shown_.Picture != Image::None) {
        // Transparent pixels of the picture let the background colour show: a marked die shows yellow.
        p.setClipRect(inner);
        p.drawPixmap(inner.topLeft(), images_.pixmap(shown_.Picture, devicePixelRatioF()));
    }
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace quorbin
