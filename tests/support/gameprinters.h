// How the tests print the game's own values in failure messages and parameter lists: by name,
// never as the raw bytes GoogleTest shows for a type it does not know.
#pragma once

#include "category.h"
#include "controls.h"
#include "controltable.h"
#include "events.h"
#include "reach.h"
#include "sliderscale.h"

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

namespace quorbin {
namespace test {

// The names are found by position, so their order must be that of Source's enumerators. The cast
// to an unsigned type lets one comparison catch both ends: a negative value wraps to a huge index
// and gives "Source(?)" too.
inline const char* sourceName(Source source)
{
    // A list longer than SourceCount does not compile, but a shorter one does and leaves null
    // pointers at its end, so a new source needs its name here at the same position.
    constexpr std::array<const char*, SourceCount> names = {"Form1",    "Timer1",  "Command1", "Pict",    "Option2",
                                                            "Command4", "Option1", "Command3", "Label8",  "Label9",
                                                            "Label17",  "Label18", "Command5", "Command6"};
    return std::size_t(source) < names.size() ? names[std::size_t(source)] : "Source(?)";
}

inline const char* categoryName(Category category)
{
    constexpr std::array<const char*, CategoryCount> names = {
        "Ones",          "Twos", "Threes", "Fours", "Fives",   "Sixes", "SmallStraight",
        "LargeStraight", "Tris", "Poker",  "Full",  "Quorbin", "Charge"};
    return std::size_t(category) < names.size() ? names[std::size_t(category)] : "Category(?)";
}

// Returns a built string, where the other name functions return literals. Within a run of faces
// the number is the distance from the run's first enumerator plus one, which needs each run to be
// consecutive and ascending.
inline std::string imageName(Image image)
{
    const int n = int(image);
    if (image == Image::None)
        return "None";
    // DieFace3 lies 2 after DieFace1, so it prints as "DieFace3".
    if (image >= Image::DieFace1 && image <= Image::DieFace6)
        return "DieFace" + std::to_string(n - int(Image::DieFace1) + 1);
    if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
        return "NumberFace" + std::to_string(n - int(Image::NumberFace1) + 1);
    if (image == Image::BlankDie)
        return "BlankDie";
    if (image >= Image::TwoDice1 && image <= Image::TwoDice6)
        return "TwoDice" + std::to_string(n - int(Image::TwoDice1) + 1);
    if (image == Image::SmallStraight)
        return "SmallStraight";
    if (image == Image::LargeStraight)
        return "LargeStraight";
    // A value that no case above takes keeps its number, so that a failure message still tells
    // which one it was.
    return "Image(" + std::to_string(n) + ")";
}

} // namespace test

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand in the namespace
// of the game's types and not in test, where the name functions are.
inline void PrintTo(Source source, std::ostream* out) { *out << test::sourceName(source); }

inline void PrintTo(EventType type, std::ostream* out)
{
    // The size is written out here, not taken from a count: a fifth type, of value 4, would print
    // as "EventType(?)" until both the size and the list grow.
    constexpr std::array<const char*, 4> names = {"Load", "Timer", "Click", "MouseDown"};
    *out << (std::size_t(type) < names.size() ? names[std::size_t(type)] : "EventType(?)");
}

inline void PrintTo(Category category, std::ostream* out) { *out << test::categoryName(category); }

inline void PrintTo(Image image, std::ostream* out) { *out << test::imageName(image); }

inline void PrintTo(AccessibleRole role, std::ostream* out)
{
    // Eight names for the values 0 to 7, again by position; a value of 8 takes the fallback below.
    constexpr std::array<const char*, 8> names = {"None",     "Grouping",   "PushButton", "RadioButton",
                                                  "CheckBox", "StaticText", "Slider",     "Indicator"};
    *out << (std::size_t(role) < names.size() ? names[std::size_t(role)] : "AccessibleRole(?)");
}

// Position first, then size: a rectangle 30 wide and 40 high at 10,20 prints as "PixelRect(10,20
// 30x40)".
inline void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "PixelRect(" << r.left << "," << r.top << " " << r.width << "x" << r.height << ")";
}

inline void PrintTo(const SliderRange& r, std::ostream* out)
{
    *out << "SliderRange(" << r.minimum << ".." << r.maximum << ", page " << r.page << ")";
}

inline void PrintTo(const WindowPoint& p, std::ostream* out) { *out << "WindowPoint(" << p.x << "," << p.y << ")"; }

inline void PrintTo(const MouseArgs& m, std::ostream* out)
{
    *out << "MouseArgs(button " << m.Button << ", shift " << m.Shift << ", " << m.X << "," << m.Y << " twips)";
}

} // namespace quorbin
