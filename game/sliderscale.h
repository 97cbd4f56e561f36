// The two sliders of the start screen in game units, for any front end: the value "ENTRA" reads
// from a slider's fill, the range it reads at the two ends of the track, the pixel of the track
// whose press gives a value, and where each of the slider's keys moves it.
#pragma once

#include "controltable.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorbin {

// The keys of a slider: one point down or up, a page (a tenth of the range) down or up, an end.
enum class SliderKey : std::uint8_t { Left, Right, Down, Up, PageDown, PageUp, Home, End };

struct SliderRange {
    int minimum = 0;
    int maximum = 0;
    int page = 1; // a tenth of the range, at least one point

    bool operator==(const SliderRange&) const = default;
};

// Whether control `n` is a slider's track, which stands for the whole slider.
bool isSliderTrack(const std::vector<ControlEntry>& table, int n);

// The value of the slider whose track is `track`: what "ENTRA" reads from its fill now.
int sliderValue(const std::vector<ControlEntry>& table, int track);

// What "ENTRA" reads with the fill at the track's first and at its last whole pixel.
SliderRange sliderRange(const std::vector<ControlEntry>& table, int track);

// The first whole pixel of the track, from its left edge, whose press gives `value` (kept within
// the range); -1 where no pixel does.
int sliderPixel(const std::vector<ControlEntry>& table, int track, int value);

// The value `key` moves a slider of `range` to from `now`, kept within the range.
int sliderValueAfter(const SliderRange& range, int now, SliderKey key);

// A point of the window, in its pixels.
struct WindowPoint {
    int x = 0;
    int y = 0;

    bool operator==(const WindowPoint&) const = default;
};

// Where a press gives the slider whose track is `track` the value `value` (kept within the
// range): the track's middle row at the value's first pixel. None where no pixel gives it.
std::optional<WindowPoint> sliderPressPoint(const std::vector<ControlEntry>& table, int track, int value);

// Where the press that `key` gives the slider lands: at the point of the value the key moves it
// to. None where the key leaves the value as it is, or no pixel gives the new one.
std::optional<WindowPoint> sliderKeyPoint(const std::vector<ControlEntry>& table, int track, SliderKey key);

} // namespace quorbin
