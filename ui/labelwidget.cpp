// Drawing and state of a label.
#include "labelwidget.h"

#include "accessibility.h"
#include "bevel.h"
#include "devicepixels.h"
#include "fonts.h"

#include <QAccessible>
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
    if (!applied_ || state.Caption != shown_.Caption) {
        text_ = QString::fromStdString(state.Caption);
        if (accessibilityActive()) {
            // A value label's name holds its value, and a row's caption names its value label.
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
            for (QWidget* value : titled_) {
                QAccessibleEvent renamed(value, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
        }
    }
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

void LabelWidget::setTitle(QWidget* title)
{
    title_ = title;
    if (auto* row = qobject_cast<LabelWidget*>(title))
        row->titled_.push_back(this);
}

QRect LabelWidget::textArea() const { return toQRect(labelTextArea(width(), height(), placement_.bordered)); }

TextBlock LabelWidget::captionFor(const QString& text) const
{
    return TextBlock(text, font(), lineMetrics(placement_.font), textArea(), captionPlace());
}

const TextBlock& LabelWidget::caption() const
{
    return captions_.get(text_, textArea(), [this](const QString& t) { return captionFor(t); });
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(shown_.BackColor));
    if (placement_.bordered)
        drawBorder(p, rect(), Qt::black);
    if (!text_.isEmpty()) {
        p.setPen(toQColor(shown_.ForeColor));
        caption().draw(p);
    }
    // A slider's ring goes round the whole track; the fill in front draws the part it covers.
    // The ring lies a pixel inside the track, where the caption above it, which covers the track's
    // top pixel, ends on any ratio.
    if (ringOf_ && showsFocus(*ringOf_)) {
        const DevicePixels device(p);
        drawFocusRing(p, device.map(ringOf_->geometry().translated(-pos()).adjusted(1, 1, -1, -1))); // siblings
    }
}

void LabelWidget::focusInEvent(QFocusEvent* event)
{
    update();
    if (partner_)
        partner_->update();
    QWidget::focusInEvent(event);
}

void LabelWidget::focusOutEvent(QFocusEvent* event)
{
    update();
    if (partner_)
        partner_->update();
    QWidget::focusOutEvent(event);
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->modifiers(), event->position());
    event->accept();
}

} // namespace quorbin
