// The pictures' pixel facts at device pixel ratio 1 and 2: sizes, pips, rings, transparency, colours.
#include "colournear.h"
#include "pictures.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorbin::test {
namespace {

class Pictures : public ::testing::TestWithParam<qreal> {
protected:
    qreal ratio() const { return GetParam(); }

    // The device pixel at the middle of the picture's pixel (x, y).
    QColor at(const QImage& image, int x, int y) const
    {
        return image.pixelColor(int((x + 0.5) * ratio()), int((y + 0.5) * ratio()));
    }
    bool opaque(const QImage& image, int x, int y) const { return at(image, x, y).alpha() == 255; }
    bool clear(const QImage& image, int x, int y) const { return at(image, x, y).alpha() == 0; }
};

TEST_P(Pictures, HaveTheirPixelSizeTimesTheRatio)
{
    const std::pair<Image, QSize> sizes[] = {
        {Image::DieFace1, {95, 95}},    {Image::DieFace6, {95, 95}},      {Image::NumberFace1, {95, 95}},
        {Image::NumberFace2, {95, 97}}, {Image::NumberFace6, {95, 97}},   {Image::BlankDie, {95, 95}},
        {Image::TwoDice1, {27, 14}},    {Image::SmallStraight, {53, 14}}, {Image::LargeStraight, {66, 14}},
    };
    for (const auto& [image, size] : sizes) {
        const QImage drawn = drawPicture(image, ratio());
        EXPECT_EQ(drawn.size(), size * ratio()) << int(image);
        EXPECT_EQ(drawn.deviceIndependentSize(), QSizeF(size)) << int(image);
        EXPECT_EQ(drawn.devicePixelRatio(), ratio());
    }
    EXPECT_EQ(drawPicture(Artwork::Background, ratio()).size(), QSize(35, 36) * ratio());
    EXPECT_EQ(drawPicture(Artwork::Icon, ratio()).size(), QSize(32, 32) * ratio());
    EXPECT_EQ(drawPicture(Artwork::HandPointer, ratio()).size(), QSize(32, 32) * ratio());
    EXPECT_TRUE(drawPicture(Image::None, ratio()).isNull());
}

TEST_P(Pictures, DieFacesHaveRedPipsOnTheGridAndNothingElse)
{
    // Which of the nine grid places carry a pip, row by row.
    const char* faces[6] = {"....x....", "x.......x", "x...x...x", "x.x...x.x", "x.x.x.x.x", "x.xx.xx.x"};
    const int centres[3] = {18, 47, 76};
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        const QImage image = drawPicture(dieFace(face - 1), ratio());
        for (int place = 0; place < 9; ++place) {
            const int x = centres[place % 3], y = centres[place / 3];
            if (faces[face - 1][place] == 'x') {
                EXPECT_EQ(at(image, x, y), QColor(255, 0, 0));
                // 21 across: ten pixels either side of the centre pixel.
                EXPECT_TRUE(opaque(image, x - 9, y) && opaque(image, x + 9, y) && opaque(image, x, y + 9));
                EXPECT_TRUE(clear(image, x - 11, y) && clear(image, x + 11, y) && clear(image, x, y - 11));
            } else {
                EXPECT_TRUE(clear(image, x, y)) << "no pip at place " << place;
            }
        }
        EXPECT_TRUE(clear(image, 0, 0));
        EXPECT_TRUE(clear(image, 94, 94));
    }
}

TEST_P(Pictures, PipEdgesAreDrawnAtTheRatioNotScaledUp)
{
    // Along a row through a pip, the antialiased edge is one device pixel on each side; a copy
    // scaled up from the small bitmap would have wider, stepped edges.
    const QImage image = drawPicture(Image::DieFace1, ratio());
    const int row = int(47.5 * ratio());
    int partial = 0;
    for (int x = 0; x < image.width(); ++x) {
        const int alpha = image.pixelColor(x, row).alpha();
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_LE(partial, 2);
}

TEST_P(Pictures, NumberFacesAreDiscsOfTheirColourWithABlackDigit)
{
    const QColor discs[6] = {{192, 192, 192}, {0, 153, 255}, {255, 0, 0}, {255, 0, 255}, {255, 153, 51}, {0, 255, 0}};
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        const QImage image = drawPicture(numberFace(face - 1), ratio());
        EXPECT_EQ(at(image, 34, 47), discs[face - 1]);
        EXPECT_EQ(at(image, 47, 31), discs[face - 1]);
        EXPECT_GT(at(image, 29, 47).alpha(), 200); // the outline's left edge
        EXPECT_LT(at(image, 29, 47).lightness(), 60);
        EXPECT_TRUE(clear(image, 27, 47));
        EXPECT_TRUE(clear(image, 47, 26));
        EXPECT_TRUE(clear(image, 5, 5));
        EXPECT_TRUE(clear(image, 47, image.height() / ratio() - 1));
        // The digit: black pixels near the middle, about 20 high.
        int top = -1, bottom = -1;
        for (int y = 32; y < 61; ++y) {
            bool black = false;
            for (int x = 40; x < 56; ++x)
                black = black || at(image, x, y).lightness() < 40;
            if (black) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        EXPECT_NEAR(bottom - top + 1, 20, 3) << top << ".." << bottom;
    }
}

TEST_P(Pictures, BlankDieIsOpaqueWhiteWithAGreenRing)
{
    const QImage image = drawPicture(Image::BlankDie, ratio());
    const QColor green(0, 128, 0);
    for (const auto& [x, y] : {std::pair{47, 16}, {47, 17}, {47, 77}, {47, 78}, {16, 47}, {78, 47}})
        EXPECT_TRUE(near(at(image, x, y), green)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{47, 15}, {47, 18}, {47, 47}, {0, 0}, {94, 94}, {20, 20}})
        EXPECT_TRUE(near(at(image, x, y), Qt::white)) << x << "," << y;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            EXPECT_EQ(image.pixelColor(x, y).alpha(), 255);
}

TEST_P(Pictures, ButtonPicturesAreRowsOfSmallDice)
{
    const QImage two = drawPicture(twoDice(0), ratio());
    EXPECT_EQ(at(two, 0, 0), QColor(Qt::white)); // margin
    EXPECT_EQ(at(two, 1, 1), QColor(Qt::black)); // border of the first die
    EXPECT_EQ(at(two, 12, 12), QColor(Qt::black));
    EXPECT_EQ(at(two, 13, 5), QColor(Qt::white)); // the pixel between the dice
    EXPECT_EQ(at(two, 14, 5), QColor(Qt::black)); // border of the second die
    EXPECT_EQ(at(two, 6, 6), QColor(255, 0, 0));  // face 1: the centre pip
    EXPECT_EQ(at(two, 7, 7), QColor(255, 0, 0));
    EXPECT_EQ(at(two, 8, 8), QColor(Qt::white));
    EXPECT_EQ(at(two, 19, 6), QColor(255, 0, 0));

    const QImage three = drawPicture(twoDice(2), ratio()); // top left to bottom right
    EXPECT_EQ(at(three, 3, 3), QColor(255, 0, 0));
    EXPECT_EQ(at(three, 9, 9), QColor(255, 0, 0));
    EXPECT_EQ(at(three, 9, 3), QColor(Qt::white));

    const QImage large = drawPicture(Image::LargeStraight, ratio());
    EXPECT_EQ(at(large, 53 + 6, 6), QColor(0, 0, 255)); // fifth die, centre pip
    EXPECT_EQ(at(large, 53 + 3, 3), QColor(0, 0, 255));
    EXPECT_EQ(at(large, 65, 13), QColor(Qt::white));
    const QImage small = drawPicture(Image::SmallStraight, ratio());
    EXPECT_EQ(at(small, 39 + 3, 3), QColor(0, 0, 255)); // fourth die, a corner pip
    EXPECT_EQ(at(small, 39 + 6, 6), QColor(Qt::white));
}

TEST_P(Pictures, BackgroundIconAndPointer)
{
    const QImage background = drawPicture(Artwork::Background, ratio());
    EXPECT_EQ(at(background, 0, 0), QColor(255, 0, 0));
    EXPECT_EQ(at(background, 5, 18), QColor(Qt::white));
    EXPECT_TRUE(opaque(background, 34, 35));

    const QImage icon = drawPicture(Artwork::Icon, ratio());
    EXPECT_TRUE(clear(icon, 0, 0));
    EXPECT_TRUE(clear(icon, 31, 31));
    EXPECT_TRUE(clear(icon, 0, 31));
    EXPECT_GT(at(icon, 22, 19).red(), 200); // the right face, between its pips
    EXPECT_LT(at(icon, 22, 19).green(), 40);
    EXPECT_EQ(at(icon, 16, 8), QColor(Qt::white)); // the pip on top

    const QImage hand = drawPicture(Artwork::HandPointer, ratio());
    EXPECT_GT(at(hand, HandHotX, HandHotY).alpha(), 128); // the finger tip is the hot spot
    EXPECT_LT(at(hand, HandHotX, HandHotY - 1).alpha(), 64);
    EXPECT_EQ(at(hand, 12, 6), QColor(Qt::white));
    EXPECT_EQ(at(hand, 16, 27), QColor(0, 0, 128)); // the cuff
    EXPECT_TRUE(clear(hand, 0, 0));
    EXPECT_TRUE(clear(hand, 30, 5));
}

INSTANTIATE_TEST_SUITE_P(Ratios, Pictures, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return "x" + std::to_string(int(info.param)); });

} // namespace
} // namespace quorbin::test
