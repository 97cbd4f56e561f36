// Every picture as a list of shapes in logical pixels with their colours, for any painter to draw.
// No toolkit: the desktop draws these with QPainter (pictures.cpp), the web page with Canvas 2D.
//
// How a painter draws a picture of width × height logical pixels at `ratio` device pixels per
// logical pixel (the device image is round(width × ratio) × round(height × ratio) pixels):
//
// - The canvas is first filled with the picture's background (alpha 0: left transparent).
// - Shapes are drawn in their order, each over the ones before (source-over).
// - Coordinates are logical pixels with (0, 0) the top-left corner of the picture; pixel (x, y)
//   covers x..x+1 and y..y+1, so its centre is (x + 0.5, y + 0.5). A painter multiplies every
//   coordinate by the ratio, except in a Cell.
// - Cell: an axis-aligned rectangle in whole device pixels, without antialiasing, so that lines
//   of one width come out equally thick at a fractional ratio. Its box maps to device pixels as
//   left = round(x × ratio), top = round(y × ratio), width = round(w × ratio) and
//   height = round(h × ratio), round being to the nearest with halves away from zero. Along each
//   axis the filled span lies in the box by its Span, with I = len(inset), P = len(size) and
//   len(v) = 0 for v = 0, else max(1, round(v × ratio)):
//     Stretch: from box start + I, box length − 2I long;   Start: from box start + I, P long;
//     Centre:  from box start + floor((box length − P) / 2), P long;
//     End:     from box start + box length − I − P, P long.
// - Ellipse: centre and radii; filled (nonzero), then stroked with its outline centred on the
//   curve, both antialiased. A colour of alpha 0 means no fill or no stroke.
// - Path: subpaths of move, line, quadratic Bézier and close commands; filled with the nonzero
//   rule, then stroked, both antialiased. The stroke has the given join, and round caps with a
//   round join, else butt caps; a miter join longer than 4 stroke widths becomes a bevel (SVG's
//   and Canvas's miter).
// - Text: the glyph outlines of `text` in the first installed family of `families`, at
//   `pixelSize` logical pixels and weight `weight` (400 normal, 700 bold), moved so that the centre
//   of the outlines' bounding box (the ink, not the advance) lies on (centreX, centreY), and
//   filled, antialiased. Each painter shapes the text itself.
#pragma once

#include "controls.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorbin {

// Pictures that are not shown by any control of the form.
enum class Artwork : std::uint8_t { Background, Icon, HandPointer };

// Hot spot of the hand pointer, at the tip of its index finger.
inline constexpr int HandHotX = 12;
inline constexpr int HandHotY = 1;

namespace scene {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0; // 0: nothing is painted

    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { return {red, green, blue, 255}; }
inline constexpr Rgba NoColour{};

enum class Align : std::uint8_t { Stretch, Start, Centre, End };

// Where a cell's filled span lies along one axis of its box.
struct Span {
    Align align = Align::Stretch;
    int inset = 0;
    int size = 0; // unused by Stretch
};

struct Cell {
    Rgba fill;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Span across;
    Span down;
};

struct Ellipse {
    Rgba fill;
    Rgba stroke;
    double strokeWidth = 0;
    double centreX = 0;
    double centreY = 0;
    double radiusX = 0;
    double radiusY = 0;
};

enum class Join : std::uint8_t { Miter, Round, Bevel };

struct Segment {
    char command = 'M'; // 'M' move to (x, y), 'L' line to (x, y), 'Q' curve by (cx, cy) to (x, y), 'Z' close
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
};

struct Path {
    Rgba fill;
    Rgba stroke;
    double strokeWidth = 0;
    Join join = Join::Miter;
    std::vector<Segment> segments;
};

struct Text {
    Rgba fill;
    std::string text;
    std::vector<std::string> families;
    int pixelSize = 0;
    int weight = 400;
    double centreX = 0;
    double centreY = 0;
};

using Shape = std::variant<Cell, Ellipse, Path, Text>;

struct Picture {
    int width = 0;
    int height = 0;
    Rgba background;
    std::vector<Shape> shapes;
};

struct Size {
    int width = 0;
    int height = 0;
};

// A picture's size in logical pixels, without building its shapes; 0 × 0 for Image::None.
Size sizeOf(Image image);
Size sizeOf(Artwork artwork);

// The picture held by `image`; 0 × 0 and empty for Image::None.
Picture describe(Image image);
Picture describe(Artwork artwork);

} // namespace scene
} // namespace quorbin
