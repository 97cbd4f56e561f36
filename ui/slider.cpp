// A slider's keys and values, each change made by the press a mouse would give; the values, the
// range and the steps are the core's (sliderscale.h).
#include "slider.h"

#include "formview.h"
#include "labelwidget.h"

#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace quorbin {

namespace {

std::optional<SliderKey> sliderKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return SliderKey::Left;
    case Qt::Key_Right: return SliderKey::Right;
    case Qt::Key_Down: return SliderKey::Down;
    case Qt::Key_Up: return SliderKey::Up;
    case Qt::Key_PageDown: return SliderKey::PageDown;
    case Qt::Key_PageUp: return SliderKey::PageUp;
    case Qt::Key_Home: return SliderKey::Home;
    case Qt::Key_End: return SliderKey::End;
    default: return std::nullopt;
    }
}

} // namespace

// The track takes the focus and the keys; the fill draws its part of the ring.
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

int Slider::value() const { return sliderValue(view_.controls(), trackIndex_); }

bool Slider::setValue(int value)
{
    value = std::clamp(value, range_.minimum, range_.maximum);
    const int px = sliderPixel(view_.controls(), trackIndex_, value);
    if (px < 0)
        return false;
    view_.pressAt(track_, QPoint(px, track_->height() / 2));
    return this->value() == value;
}

bool Slider::key(int key)
{
    const std::optional<SliderKey> step = sliderKey(key);
    if (!step)
        return false;
    const int now = value();
    const int next = sliderValueAfter(range_, now, *step);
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
