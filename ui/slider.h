// A slider of the start screen: a fill in front of its track, its value what "ENTRA" reads from
// the fill's width, moved by presses where the mouse would press.
#pragma once

#include "sliderscale.h"

#include <QObject>

class QWidget;

namespace quorbin {

class FormView;

class Slider : public QObject {
    Q_OBJECT

public:
    // The slider whose track is control `track` of the view's table; it lives as long as its track.
    Slider(FormView& view, int track);
    // The slider whose track or fill is `w`, or nullptr.
    static Slider* of(const QWidget* w);

    QWidget* track() const { return track_; }
    QWidget* fill() const { return fill_; }
    QWidget* caption() const { return caption_; }
    int value() const;
    int minimum() const { return range_.minimum; }
    int maximum() const { return range_.maximum; }
    // Presses the slider at the whole pixel that gives `value` (kept within its range), as a
    // mouse press there would. Returns whether the press reached the slider.
    bool setValue(int value);

private:
    FormView& view_;
    int trackIndex_;
    SliderRange range_;
    QWidget* track_;
    QWidget* fill_;
    QWidget* caption_;
};

} // namespace quorbin
