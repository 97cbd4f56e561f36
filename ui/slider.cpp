// A slider's value, range and keys, each change made by the press a mouse would give.
#include "slider.h"

#include "form1.h"
#include "formview.h"
#include "labelwidget.h"
#include "layout.h"

#include <QKeyEvent>

#include <algorithm>

namespace quorbin {

// The track takes the focus and the keys; the fill draws its part of the ring. The range is what
// "ENTRA" reads at the two ends of the track, and a page a tenth of it.
Slider::Slider(FormView& view, int track) : QObject(view.widget(track)), view_(view)
{
    const ControlEntry& entry = view.controls()[std::size_t(track)];
    track_ = view.widget(track);
    fill_ = view.widget(entry.fill);
    caption_ = view.widget(entry.caption);
    fillState_ = std::get<Label*>(view.controls()[std::size_t(entry.fill)].control);
    valueOf_ = entry.source == Source::Label8 ? targetFromWidth : strengthFromWidth;
    minimum_ = valueOf_(0);
    const int lastPixel = int(std::get<Label*>(entry.control)->Width) / TwipsPerPixel - 1;
    maximum_ = valueOf_(float(lastPixel * TwipsPerPixel));
    page_ = std::max(1, (maximum_ - minimum_) / 10);

    track_->installEventFilter(this);
    static_cast<LabelWidget*>(fill_)->setRingOf(track_);
    static_cast<LabelWidget*>(track_)->setRingOf(track_);
    static_cast<LabelWidget*>(track_)->setPartner(fill_);
}

Slider* Slider::of(const QWidget* w)
{
    // Both labels of a slider draw the ring of its track, which holds the slider.
    const auto* label = qobject_cast<const LabelWidget*>(w);
    const QWidget* track = label ? label->ringOf() : nullptr;
    return track ? track->findChild<Slider*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool Slider::setValue(int value)
{
    value = std::clamp(value, minimum_, maximum_);
    // The first whole pixel of the track whose press gives the value.
    for (int px = 0; px < track_->width(); ++px) {
        if (valueOf_(float(px * TwipsPerPixel)) == value) {
            view_.pressAt(track_, QPoint(px, track_->height() / 2));
            return this->value() == value;
        }
    }
    return false;
}

// Left and Right (or Down and Up) step by one, Page Down and Page Up by a page, Home and End go
// to the ends; each by the press a mouse would give.
bool Slider::key(int key)
{
    const int now = value();
    int next = now;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down: next = now - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Up: next = now + 1; break;
    case Qt::Key_PageDown: next = now - page_; break;
    case Qt::Key_PageUp: next = now + page_; break;
    case Qt::Key_Home: next = minimum_; break;
    case Qt::Key_End: next = maximum_; break;
    default: return false;
    }
    next = std::clamp(next, minimum_, maximum_);
    if (next != now)
        setValue(next);
    return true;
}

bool Slider::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == track_ && key(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace quorbin
