// The sliders' values, range, pixels and keys.
#include "sliderscale.h"

#include "form1.h"
#include "reach.h"

#include <algorithm>

namespace quorbin {
namespace {

// The target's slider counts a point a pixel, the strength's a point every 100 twips.
auto valueOf(const ControlEntry& track) { return track.source == Source::Label8 ? targetFromWidth : strengthFromWidth; }

// Width is cut to whole twips before the division, so a part of a pixel at the right edge is not
// counted.
int trackPixels(const ControlEntry& track) { return int(std::get<Label*>(track.control)->Width) / TwipsPerPixel; }

} // namespace

bool isSliderTrack(const std::vector<ControlEntry>& table, int n)
{
    return n >= 0 && n < int(table.size()) && table[std::size_t(n)].role == AccessibleRole::Slider;
}

int sliderValue(const std::vector<ControlEntry>& table, int track)
{
    // `track` is used as an index unchecked, so callers pass only an entry for which isSliderTrack
    // holds. The value comes from the width of the fill label, found through `fill`, not from the
    // track's own.
    const ControlEntry& entry = table[std::size_t(track)];
    return valueOf(entry)(std::get<Label*>(table[std::size_t(entry.fill)].control)->Width);
}

SliderRange sliderRange(const std::vector<ControlEntry>& table, int track)
{
    const ControlEntry& entry = table[std::size_t(track)];
    const int minimum = valueOf(entry)(0);
    // Pixels count from 0, so a track 200 pixels wide has its last one at 199, and the maximum is
    // read there rather than at the full width.
    const int maximum = valueOf(entry)(float((trackPixels(entry) - 1) * TwipsPerPixel));
    // A span under 10 would divide to a page of 0 and leave the page keys dead; a range of 0 to 7
    // gives 7 / 10 = 0, raised to 1.
    return {minimum, maximum, std::max(1, (maximum - minimum) / 10)};
}

int sliderPixel(const std::vector<ControlEntry>& table, int track, int value)
{
    const ControlEntry& entry = table[std::size_t(track)];
    const SliderRange range = sliderRange(table, track);
    value = std::clamp(value, range.minimum, range.maximum);
    // The search runs the same conversion that sliderValue uses, so pixel and value cannot
    // disagree through rounding. Going from the left finds the first of several pixels that share
    // a value.
    for (int px = 0; px < trackPixels(entry); ++px) {
        if (valueOf(entry)(float(px * TwipsPerPixel)) == value)
            return px;
    }
    return -1;
}

int sliderValueAfter(const SliderRange& range, int now, SliderKey key)
{
    int next = now;
    switch (key) {
    case SliderKey::Left:
    case SliderKey::Down: next = now - 1; break;
    case SliderKey::Right:
    case SliderKey::Up: next = now + 1; break;
    case SliderKey::PageDown: next = now - range.page; break;
    case SliderKey::PageUp: next = now + range.page; break;
    case SliderKey::Home: next = range.minimum; break;
    case SliderKey::End: next = range.maximum; break;
    }
    // The key steps may overshoot; with a range of 0 to 100 and a page of 10, PageUp from 95 gives
    // 105, cut back to 100.
    return std::clamp(next, range.minimum, range.maximum);
}

std::optional<WindowPoint> sliderPressPoint(const std::vector<ControlEntry>& table, int track, int value)
{
    const int px = sliderPixel(table, track, value);
    if (px < 0)
        return std::nullopt;
    const PixelRect r = windowRect(table, track);
    return WindowPoint{r.left + px, r.top + r.height / 2};
}

std::optional<WindowPoint> sliderKeyPoint(const std::vector<ControlEntry>& table, int track, SliderKey key)
{
    const int now = sliderValue(table, track);
    const int next = sliderValueAfter(sliderRange(table, track), now, key);
    // At an end of the range the clamp returns the value it was given, so Right at the maximum
    // yields no press.
    return next == now ? std::nullopt : sliderPressPoint(table, track, next);
}

} // namespace quorbin
