// The frame of the window's controls as every painter of it measures it: where a caption goes in
// each kind of control and how its lines are placed there, the option button's round mark, the
// colours of the classic edges, and whether a point lies inside a control. The desktop draws and
// hit-tests from these; the page gets them from the core, in its model and its enums.
#pragma once

#include "controls.h"
#include "placement.h"

namespace quorbin {

// A rectangle in whole pixels: of the window's client area, or of a control from its top-left.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    // Whether pixel (x, y) lies inside: a click is let go over a control only there.
    constexpr bool contains(int x, int y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

// A push button's caption keeps clear of its two edge lines and a line of air across, and of
// its edges top and bottom.
constexpr PixelRect buttonTextArea(int width, int height) { return {3, 2, width - 6, height - 4}; }

// A label's caption covers the label; a bordered label keeps it clear of the border line.
constexpr PixelRect labelTextArea(int width, int height, bool bordered)
{
    return bordered ? PixelRect{2, 1, width - 4, height - 2} : PixelRect{0, 0, width, height};
}

// An option button's round mark: a sunken ring of two lines one pixel wide each round a white
// well, and a dot when selected; 12 pixels across, 2 from the left, centred up and down on a whole
// pixel.
struct OptionMark {
    static constexpr int Diameter = 12;
    static constexpr int Ring = 1; // each of the ring's two lines
    static constexpr int Dot = 2;  // the dot's radius
};
constexpr PixelRect optionMark(int height)
{
    return {2, (height - OptionMark::Diameter) / 2, OptionMark::Diameter, OptionMark::Diameter};
}

// An option button's caption starts right of its mark and keeps a pixel clear of its right edge.
constexpr PixelRect optionTextArea(int width, int height) { return {18, 0, width - 19, height}; }

// Where the room a caption leaves in its area goes, before it, in halves: 0 none (left or top),
// 1 half (centred), 2 all (right or bottom).
struct CaptionPlace {
    int across = 0;
    int down = 0;
};
inline constexpr CaptionPlace ButtonCaption{1, 1};
inline constexpr CaptionPlace OptionCaption{0, 1};
constexpr CaptionPlace labelCaption(Align align)
{
    return {align == Align::Right ? 2 : align == Align::Center ? 1 : 0, 0};
}

// The top of a caption's first line, its `lines` lines `lineHeight` apart, in `area`; the room is
// shared in whole pixels, half of it rounded towards zero.
constexpr int captionTop(const PixelRect& area, int lines, int lineHeight, CaptionPlace place)
{
    return area.top + (area.height - lines * lineHeight) * place.down / 2;
}

// Where a line of `width` pixels starts across `area`.
constexpr double lineLeft(const PixelRect& area, double width, CaptionPlace place)
{
    return place.across == 2   ? area.left + area.width - width
           : place.across == 1 ? area.left + (area.width - width) / 2
                               : area.left;
}

// The baseline of line `n` (from 0) of a caption whose first line's top is `top`: the face's
// ascent below the line's top.
constexpr int lineBaseline(int top, int n, int lineHeight, int ascent) { return top + n * lineHeight + ascent; }

// The classic three-dimensional edges' colours.
namespace edgeColour {
inline constexpr Colour Highlight = 0x00FFFFFF;
inline constexpr Colour Light = 0x00E3E3E3;
inline constexpr Colour Shadow = 0x00808080;
inline constexpr Colour DarkShadow = 0x00000000;
} // namespace edgeColour

} // namespace quorbin
