// Drawing of a frame.
#include "framewidget.h"

#include "bevel.h"
#include "layout.h"

#include <QPainter>

namespace quorbin {

// Holds the last applied state and acts only on what differs from it; painting reads that copy,
// never the model.
FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FrameWidget::apply(const Frame& state)
{
    if (applied_ && state == shown_)
        return;
    // update() only queues the repaint, which runs once shown_ holds the new colour.
    if (!applied_ || state.BackColor != shown_.BackColor)
        update();
    if (!applied_ || state.Visible != shown_.Visible)
        setVisible(state.Visible);
    shown_ = state;
    applied_ = true;
}

void FrameWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(shown_.BackColor));
    drawEtchedOutline(p, rect());
}

} // namespace quorbin
