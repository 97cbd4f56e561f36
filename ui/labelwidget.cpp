// Drawing and state of a label.
#include "labelwidget.h"

#include "fonts.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorbin {

LabelWidget::LabelWidget(const Placement& placement, QWidget* parent) : QWidget(parent), placement_(placement)
{
    setFont(fontFor(placement.font));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelWidget::apply(const Label& state)
{
    if (applied_ && state == shown_)
        return;
    if (!applied_ || state.Caption != shown_.Caption)
        text_ = QString::fromStdString(state.Caption);
    if (!applied_ || state.Width != shown_.Width) {
        // The width is kept in twips; the left edge stays where it is.
        const int width = std::max(0, int(std::lround(state.Width / TwipsPerPixel)));
        resize(width, height());
    }
    if (!applied_ || state.Visible != shown_.Visible)
        setVisible(state.Visible);
    if (!applied_ || state.Caption != shown_.Caption || state.ForeColor != shown_.ForeColor
        || state.BackColor != shown_.BackColor)
        update();
    shown_ = state;
    applied_ = true;
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, toQColor(shown_.BackColor));
    int inset = 0;
    if (placement_.bordered) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        inset = 2;
    }
    if (text_.isEmpty())
        return;
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= placement_.align == Align::Right ? Qt::AlignRight
             : placement_.align == Align::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    p.setFont(font());
    p.setPen(toQColor(shown_.ForeColor));
    p.drawText(r.adjusted(inset, inset - (inset ? 1 : 0), -inset, 0), flags, text_);
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->modifiers(), event->position());
    event->accept();
}

} // namespace quorbin
