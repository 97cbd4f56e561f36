// A slider's values, each change made by the press a mouse would give; the values, the range and
// the point a value is pressed at are the core's (sliderscale.h), and so are its keys (keytable.h).
#include "slider.h"

#include "formview.h"
#include "labelwidget.h"

#include <algorithm>

namespace quorbin {

// The track takes the focus; the fill draws its part of the ring.
Slider::Slider(FormView& view, int track)
    : QObject(view.widget(track)),
      view_(view),
      trackIndex_(track),
      range_(sliderRange(view.controls(), track))
{
    const ControlEntry& entry = view.controls()[std::size_t(track)];
    track_ = view.widget(track);
    fill_ = view.widget(entry.fill);
    caption_ = view.widget(entry.caption);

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

int Slider::value() const { return sliderValue(view_.controls(), trackIndex_); }

bool Slider::setValue(int value)
{
    value = std::clamp(value, range_.minimum, range_.maximum);
    const std::optional<WindowPoint> at = sliderPressPoint(view_.controls(), trackIndex_, value);
    if (!at)
        return false;
    view_.pressAt(&view_, QPoint(at->x, at->y));
    return this->value() == value;
}

} // namespace quorbin
