// The faces of the control table's font roles in pixels, for every painter of the window: the
// family (the heavy "Arial Black" or the plain "MS Sans Serif"), its size and its line metrics.
#pragma once

#include "placement.h"

namespace quorbin {

struct FontFace {
    bool heavy = false; // "Arial Black", else "MS Sans Serif" bold
    int pixelSize = 13;
    int ascent = 13; // the baseline below a line's top
    int height = 16; // from one line's top to the next
};

namespace detail {
// "Arial Black" reaches 2254 units of its 2048 above the baseline and 634 below: a tall ascent
// that puts its capitals well below the top of the line.
constexpr FontFace arialBlack(int pixelSize)
{
    // Rounded to the nearest, halves up, as std::lround does for these positive values.
    const int ascent = int((2254 * pixelSize * 2 + 2048) / 4096);
    const int descent = int((634 * pixelSize * 2 + 2048) / 4096);
    return {true, pixelSize, ascent, ascent + descent};
}
} // namespace detail

// "MS Sans Serif" is a bitmap face: at 8.25 points it is 13 pixels high with an ascent of 11, at
// 9.75 points 16 high with an ascent of 13, its ascent as tall as its em.
constexpr FontFace fontFace(FontRole role)
{
    switch (role) {
    case FontRole::ArialBlack8: return detail::arialBlack(11);
    case FontRole::ArialBlack10: return detail::arialBlack(13);
    case FontRole::ArialBlack12: return detail::arialBlack(16);
    case FontRole::SansSerif8Bold: return {false, 11, 11, 13};
    case FontRole::None:
    case FontRole::SansSerif10Bold: return {false, 13, 13, 16};
    }
    return {false, 13, 13, 16};
}

} // namespace quorbin
