// The score sheet's small dice at fractional device pixel ratios: every die alike, with borders of
// one even width on all four sides and pips all of one size.
#include "gameprinters.h"
#include "pictures.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quorbin::test {
namespace {

struct ColourRun {
    int start;
    int length;
};

// The runs of `colour` along a row (or a column) of the image.
std::vector<ColourRun> runs(const QImage& image, int fixed, bool alongRow, QColor colour)
{
    std::vector<ColourRun> found;
    const int length = alongRow ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QColor c = alongRow ? image.pixelColor(i, fixed) : image.pixelColor(fixed, i);
        if (c != colour)
            continue;
        if (!found.empty() && found.back().start + found.back().length == i)
            ++found.back().length;
        else
            found.push_back({i, 1});
    }
    return found;
}

class EvenLines : public ::testing::TestWithParam<qreal> {};

TEST_P(EvenLines, SmallDiceHaveEvenBordersAndPips)
{
    const qreal ratio = GetParam();
    const int line = std::max(1, int(std::lround(ratio)));
    const std::pair<Image, int> pictures[] = {
        {Image::TwoDice1, 2}, {Image::TwoDice2, 2}, {Image::TwoDice3, 2},      {Image::TwoDice4, 2},
        {Image::TwoDice5, 2}, {Image::TwoDice6, 2}, {Image::SmallStraight, 4}, {Image::LargeStraight, 5},
    };
    for (const auto& [picture, dice] : pictures) {
        SCOPED_TRACE(imageName(picture));
        const QImage image = drawPicture(picture, ratio).convertToFormat(QImage::Format_RGB32);
        const QColor pipColour = picture >= Image::SmallStraight ? QColor(0, 0, 255) : QColor(255, 0, 0);
        // Across the middle row: a left and a right border per die, all of one width, and every
        // die the same width from border to border.
        const int middle = image.height() / 2;
        const std::vector<ColourRun> borders = runs(image, middle, true, Qt::black);
        ASSERT_EQ(int(borders.size()), 2 * dice);
        int width = -1;
        for (int n = 0; n < dice; ++n) {
            const ColourRun& left = borders[2 * std::size_t(n)];
            const ColourRun& right = borders[2 * std::size_t(n) + 1];
            EXPECT_EQ(left.length, line) << "die " << n << " left";
            EXPECT_EQ(right.length, line) << "die " << n << " right";
            const int outer = right.start + right.length - left.start;
            if (width < 0)
                width = outer;
            EXPECT_EQ(outer, width) << "die " << n;
            // Down the die's middle column: the top and bottom borders, as wide as the sides.
            const std::vector<ColourRun> column = runs(image, left.start + outer / 2, false, Qt::black);
            ASSERT_EQ(column.size(), 2u) << "die " << n;
            EXPECT_EQ(column[0].length, line) << "die " << n << " top";
            EXPECT_EQ(column[1].length, line) << "die " << n << " bottom";
            EXPECT_EQ(column[1].start + column[1].length - column[0].start, width) << "die " << n << " is square";
        }
        EXPECT_EQ(width, int(std::lround(12 * ratio)));
        // Every pip on the rows through the dice is as wide as every other.
        int pip = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (const ColourRun& r : runs(image, y, true, pipColour)) {
                if (pip < 0)
                    pip = r.length;
                EXPECT_EQ(r.length, pip) << "row " << y;
            }
        }
        EXPECT_GT(pip, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, EvenLines, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& info) { return "x" + std::to_string(int(std::lround(info.param * 100))); });

} // namespace
} // namespace quorbin::test
