// The frame both front ends draw and hit-test by: a point inside a control only up to its last
// pixel, captions placed in their areas with the room shared as the desktop shares it, and every
// control's caption and mark inside it, clear of its edges.
#include "controlframe.h"
#include "fontface.h"
#include "gamefixture.h"
#include "reach.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <variant>

namespace quorbin::test {
namespace {

// A case's words as a part of a test's name.
std::string testName(const char* words)
{
    std::string name;
    for (const char* c = words; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

struct Point {
    const char* where;
    int x, y;
    bool inside;
};
void PrintTo(const Point& p, std::ostream* out) { *out << p.where; }

// A control at (10, 20), 30 by 40 pixels: its last pixels are x 39 and y 59.
const Point Points[] = {
    {"top-left pixel", 10, 20, true},       {"bottom-right pixel", 39, 59, true}, {"one right of it", 40, 59, false},
    {"one below it", 39, 60, false},        {"one left of it", 9, 20, false},     {"one above it", 10, 19, false},
    {"right of the middle", 40, 40, false}, {"the middle", 25, 40, true},
};

class Inside : public ::testing::TestWithParam<Point> {};

TEST_P(Inside, OnlyUpToTheLastPixel)
{
    const Point& p = GetParam();
    EXPECT_EQ((PixelRect{10, 20, 30, 40}.contains(p.x, p.y)), p.inside) << p.where;
}

INSTANTIATE_TEST_SUITE_P(Control, Inside, ::testing::ValuesIn(Points),
                         [](const auto& info) { return testName(info.param.where); });

struct Placing {
    const char* what;
    PixelRect area;
    int lines, lineHeight;
    double width; // of a line
    CaptionPlace place;
    int top;
    double left;
};
void PrintTo(const Placing& c, std::ostream* out) { *out << c.what; }

// The room left over is shared in whole pixels, an odd one's half rounded towards zero, as
// integer division does on the desktop and Math.trunc on the page.
const Placing Placings[] = {
    {"centred, odd room", {3, 2, 100, 33}, 1, 18, 40.5, ButtonCaption, 2 + 7, 3 + 29.75},
    {"centred, two lines", {3, 2, 100, 50}, 2, 18, 40, ButtonCaption, 2 + 7, 3 + 30},
    {"centred, taller than its area", {3, 2, 100, 10}, 1, 23, 40, ButtonCaption, 2 - 6, 3 + 30},
    {"left, centred down", {18, 0, 60, 25}, 1, 18, 30.25, OptionCaption, 3, 18},
    {"label left", {0, 0, 80, 24}, 1, 23, 30.5, labelCaption(Align::Left), 0, 0},
    {"label right", {2, 1, 76, 22}, 1, 23, 30.5, labelCaption(Align::Right), 1, 2 + 76 - 30.5},
    {"label centred", {2, 1, 76, 22}, 1, 23, 30.5, labelCaption(Align::Center), 1, 2 + 22.75},
    {"to the bottom", {0, 10, 50, 30}, 1, 13, 10, CaptionPlace{0, 2}, 10 + 17, 0},
};

class Caption : public ::testing::TestWithParam<Placing> {};

TEST_P(Caption, SharesTheRoomItLeaves)
{
    const Placing& c = GetParam();
    EXPECT_EQ(captionTop(c.area, c.lines, c.lineHeight, c.place), c.top);
    EXPECT_DOUBLE_EQ(lineLeft(c.area, c.width, c.place), c.left);
}

INSTANTIATE_TEST_SUITE_P(Placed, Caption, ::testing::ValuesIn(Placings),
                         [](const auto& info) { return testName(info.param.what); });

TEST(CaptionLines, BaselinesAreTheFaceAscentBelowEachLineTop)
{
    const FontFace face = fontFace(FontRole::ArialBlack12);
    EXPECT_EQ(lineBaseline(9, 0, face.height, face.ascent), 9 + 18);
    EXPECT_EQ(lineBaseline(9, 2, face.height, face.ascent), 9 + 2 * 23 + 18);
}

using Frames = GameTest;

// Every caption's area and every mark lies inside its control: a button's within its two edge
// lines, an option's caption right of its mark.
TEST_F(Frames, CaptionsAndMarksLieInsideTheirControls)
{
    const auto& table = form.controls();
    for (int n = 0; n < int(table.size()); ++n) {
        const ControlEntry& e = table[std::size_t(n)];
        const PixelRect r = windowRect(table, n);
        const PixelRect whole{0, 0, r.width, r.height};
        auto within = [&whole](const PixelRect& a, int edge) {
            return a.left >= edge && a.top >= edge && a.left + a.width <= whole.width - edge
                   && a.top + a.height <= whole.height - edge;
        };
        SCOPED_TRACE(e.name);
        if (std::holds_alternative<CommandButton*>(e.control)) {
            const PixelRect a = buttonTextArea(r.width, r.height);
            EXPECT_TRUE(within(a, 2));
            EXPECT_GT(a.width, 0);
        } else if (std::holds_alternative<Label*>(e.control)) {
            const PixelRect a = labelTextArea(r.width, r.height, e.placement.bordered);
            EXPECT_TRUE(within(a, e.placement.bordered ? 1 : 0));
        } else if (std::holds_alternative<OptionButton*>(e.control)) {
            const PixelRect mark = optionMark(r.height);
            const PixelRect text = optionTextArea(r.width, r.height);
            EXPECT_TRUE(within(mark, 0));
            EXPECT_TRUE(within(text, 0));
            EXPECT_GT(text.left, mark.left + mark.width);
            EXPECT_LE(std::abs(mark.top - (r.height - mark.top - mark.height)), 1) << "centred down";
        }
    }
}

} // namespace
} // namespace quorbin::test
