// The shapes of every picture: die faces, number faces, the blank die, the category button
// pictures, the background, the icon and the hand pointer.
#include "scene.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace quorbin::scene {

namespace {

// Pip places per face as (column, row) on the 3 × 3 grid; 2 and 3 run top left to bottom right.
using Pips = std::array<std::pair<int, int>, 6>;
struct FacePips {
    int count;
    Pips at;
};
constexpr std::array<FacePips, 6> Faces = {{
    {1, {{{1, 1}}}},
    {2, {{{0, 0}, {2, 2}}}},
    {3, {{{0, 0}, {1, 1}, {2, 2}}}},
    {4, {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}}},
    {5, {{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}}},
    {6, {{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}}},
}};

constexpr Rgba Transparent = NoColour;
constexpr Rgba White = rgb(255, 255, 255);
constexpr Rgba Black = rgb(0, 0, 0);
constexpr Rgba Red = rgb(255, 0, 0);
constexpr Rgba Blue = rgb(0, 0, 255);

constexpr std::array<Rgba, 6> DiscColours = {
    rgb(192, 192, 192), rgb(0, 153, 255), rgb(255, 0, 0), rgb(255, 0, 255), rgb(255, 153, 51), rgb(0, 255, 0),
};

int faceOf(Image image, Image first) { return int(image) - int(first) + 1; }

Picture dieFace(int face)
{
    // Pips 21 across, centred on the pixels 18, 47 and 76.
    constexpr std::array<double, 3> Centres = {18.5, 47.5, 76.5};
    Picture picture{95, 95, Transparent, {}};
    const FacePips& pips = Faces[face - 1];
    for (int n = 0; n < pips.count; ++n)
        picture.shapes.emplace_back(
            Ellipse{Red, NoColour, 0, Centres[pips.at[n].first], Centres[pips.at[n].second], 10.5, 10.5});
    return picture;
}

Text digit(char value, double centreX, double centreY, int pixelSize)
{
    return {Black,  std::string(1, value), {"Arial", "Liberation Sans", "DejaVu Sans"}, pixelSize, 700, centreX,
            centreY};
}

Picture numberFace(int face)
{
    // The disc covers the pixels 29..65 across and 28..65 down, its one-pixel black outline
    // centred on the edge pixels.
    const Size size = sizeOf(quorbin::numberFace(face - 1));
    Picture picture{size.width, size.height, Transparent, {}};
    picture.shapes.emplace_back(Ellipse{DiscColours[face - 1], Black, 1, 47.5, 47, 18, 18.5});
    picture.shapes.emplace_back(digit(char('0' + face), 47.5, 47, 28));
    return picture;
}

Picture blankDie()
{
    // A ring 63 across on the outside and two pixels thick, centred on pixel (47, 47).
    Picture picture{95, 95, White, {}};
    picture.shapes.emplace_back(Ellipse{NoColour, rgb(0, 128, 0), 2, 47.5, 47.5, 30.5, 30.5});
    return picture;
}

// A row of small dice: 12 × 12 squares with a black border, 2 × 2 pips 2, 5 and 8 pixels in,
// one white pixel apart and from the edges. Cells keep every border and pip of one width.
Picture smallDice(std::initializer_list<int> faces, Rgba pipColour)
{
    constexpr std::array<Span, 3> PipSpans = {{{Align::Start, 2, 2}, {Align::Centre, 0, 2}, {Align::End, 2, 2}}};
    Picture picture{13 * int(faces.size()) + 1, 14, White, {}};
    int n = 0;
    for (const int face : faces) {
        const int x = 1 + 13 * n++;
        picture.shapes.emplace_back(Cell{Black, x, 1, 12, 12, {}, {}});
        picture.shapes.emplace_back(Cell{White, x, 1, 12, 12, {Align::Stretch, 1, 0}, {Align::Stretch, 1, 0}});
        const FacePips& pips = Faces[face - 1];
        for (int k = 0; k < pips.count; ++k)
            picture.shapes.emplace_back(
                Cell{pipColour, x, 1, 12, 12, PipSpans[pips.at[k].first], PipSpans[pips.at[k].second]});
    }
    return picture;
}

Picture background()
{
    Picture picture{35, 36, Red, {}};
    picture.shapes.emplace_back(Ellipse{White, NoColour, 0, 17.5, 18, 16, 16});
    picture.shapes.emplace_back(digit('3', 17.5, 18, 26));
    return picture;
}

// A path from points: each list is one closed polygon.
Path polygons(Rgba fill, Rgba stroke, Join join, std::initializer_list<std::initializer_list<double>> rings)
{
    Path path{fill, stroke, stroke.alpha ? 1.0 : 0.0, join, {}};
    for (const auto& ring : rings) {
        const double* p = ring.begin();
        path.segments.push_back({'M', p[0], p[1]});
        for (p += 2; p < ring.end(); p += 2)
            path.segments.push_back({'L', p[0], p[1]});
        path.segments.push_back({'Z'});
    }
    return path;
}

Picture icon()
{
    // A red die seen from above at an angle: the top, left and right faces in three reds with
    // black rounded edges, and white pips drawn as parallelograms lying in each face.
    Picture picture{32, 32, Transparent, {}};
    picture.shapes.emplace_back(polygons(rgb(255, 32, 32), Black, Join::Round, {{16, 2, 29, 8.5, 16, 15, 3, 8.5}}));
    picture.shapes.emplace_back(polygons(rgb(192, 0, 0), Black, Join::Round, {{3, 8.5, 16, 15, 16, 30, 3, 23.5}}));
    picture.shapes.emplace_back(polygons(rgb(224, 0, 0), Black, Join::Round, {{16, 15, 29, 8.5, 29, 23.5, 16, 30}}));
    picture.shapes.emplace_back(polygons(White, NoColour, Join::Miter,
                                         {
                                             {16.00, 6.94, 19.12, 8.50, 16.00, 10.06, 12.88, 8.50},
                                             {5.21, 12.16, 7.81, 13.46, 7.81, 16.45, 5.21, 15.16},
                                             {11.19, 22.04, 13.79, 23.34, 13.79, 26.34, 11.19, 25.04},
                                             {18.21, 16.45, 20.81, 15.15, 20.81, 18.14, 18.21, 19.45},
                                             {18.21, 23.34, 20.81, 22.05, 20.81, 25.05, 18.21, 26.34},
                                             {24.19, 13.46, 26.79, 12.16, 26.79, 15.16, 24.19, 16.46},
                                             {24.19, 20.36, 26.79, 19.05, 26.79, 22.05, 24.19, 23.36},
                                         }));
    return picture;
}

// An open path of straight lines, stroked one pixel wide.
Path lines(Rgba stroke, std::initializer_list<std::initializer_list<double>> runs)
{
    Path path{NoColour, stroke, 1, Join::Miter, {}};
    for (const auto& run : runs) {
        const double* p = run.begin();
        path.segments.push_back({'M', p[0], p[1]});
        for (p += 2; p < run.end(); p += 2)
            path.segments.push_back({'L', p[0], p[1]});
    }
    return path;
}

Picture hand()
{
    // The outline runs from the wrist up the index finger, over the three folded fingers, down
    // the back of the hand and round the thumb; the tip of the finger is the hot spot.
    Picture picture{32, 32, Transparent, {}};
    Path outline{White, Black, 1, Join::Round, {}};
    const auto move = [&](double x, double y) { outline.segments.push_back({'M', x, y}); };
    const auto line = [&](double x, double y) { outline.segments.push_back({'L', x, y}); };
    const auto curve = [&](double cx, double cy, double x, double y) {
        outline.segments.push_back({'Q', x, y, cx, cy});
    };
    move(10.5, 12);
    line(10.5, 3.5);
    curve(10.5, 1.5, 12.5, 1.5);
    curve(14.5, 1.5, 14.5, 3.5);
    line(14.5, 10);
    curve(14.5, 8.5, 16, 8.5);
    curve(17.5, 8.5, 17.5, 10);
    line(17.5, 10.5);
    curve(17.5, 9, 19, 9);
    curve(20.5, 9, 20.5, 10.5);
    line(20.5, 11);
    curve(20.5, 9.5, 22, 9.5);
    curve(23.5, 9.5, 23.5, 11);
    line(23.5, 18.5);
    curve(23.5, 21.5, 21.5, 23.5);
    line(11.5, 23.5);
    line(6.5, 16.5);
    curve(5.5, 15, 6.5, 14);
    curve(7.5, 13, 9, 14);
    outline.segments.push_back({'Z'});
    picture.shapes.push_back(std::move(outline));
    // The creases between the fingers in grey, the shade down the back and of the finger in silver.
    picture.shapes.emplace_back(lines(rgb(128, 128, 128), {{17.5, 10.5, 17.5, 14}, {20.5, 11, 20.5, 14}}));
    Path shade = lines(rgb(192, 192, 192), {{22.5, 12, 22.5, 19}});
    shade.segments.push_back({'Q', 21, 22.5, 22.5, 21});
    shade.segments.push_back({'L', 13, 22.5});
    picture.shapes.push_back(std::move(shade));
    picture.shapes.emplace_back(lines(rgb(192, 192, 192), {{13.5, 3, 13.5, 10}}));
    // The navy cuff with its black edge, and the blue highlight on it.
    picture.shapes.emplace_back(
        polygons(rgb(0, 0, 128), Black, Join::Miter, {{10.5, 23.5, 22.5, 23.5, 22.5, 30.5, 10.5, 30.5}}));
    picture.shapes.emplace_back(polygons(Blue, NoColour, Join::Miter, {{12, 25, 14, 25, 14, 29, 12, 29}}));
    return picture;
}

} // namespace

Size sizeOf(Image image)
{
    if (image == Image::None)
        return {};
    if (image >= Image::NumberFace2 && image <= Image::NumberFace6)
        return {95, 97}; // two transparent rows more at the bottom
    if (image >= Image::TwoDice1 && image <= Image::TwoDice6)
        return {27, 14};
    if (image == Image::SmallStraight)
        return {53, 14};
    if (image == Image::LargeStraight)
        return {66, 14};
    return {95, 95}; // the die faces, number face 1 and the blank die
}

Size sizeOf(Artwork artwork)
{
    if (artwork == Artwork::Background)
        return {35, 36};
    return {32, 32};
}

Picture describe(Image image)
{
    if (image >= Image::DieFace1 && image <= Image::DieFace6)
        return dieFace(faceOf(image, Image::DieFace1));
    if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
        return numberFace(faceOf(image, Image::NumberFace1));
    if (image == Image::BlankDie)
        return blankDie();
    if (image >= Image::TwoDice1 && image <= Image::TwoDice6) {
        const int face = faceOf(image, Image::TwoDice1);
        return smallDice({face, face}, Red);
    }
    if (image == Image::SmallStraight)
        return smallDice({1, 2, 3, 4}, Blue);
    if (image == Image::LargeStraight)
        return smallDice({1, 2, 3, 4, 5}, Blue);
    return {};
}

Picture describe(Artwork artwork)
{
    switch (artwork) {
    case Artwork::Background: return background();
    case Artwork::Icon: return icon();
    case Artwork::HandPointer: return hand();
    }
    return {};
}

} // namespace quorbin::scene
