// The pictures' shapes and their JSON form, read back by the grammar that the web page's painter
// follows. No toolkit.
#include "scenejson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace quorbin::scene::test {
namespace {

using nlohmann::json;

// The whole text is compared, so an extra shape or a change in number formatting fails here. The
// pips lie point-symmetric in the 95 by 95 face: 18.5 + 76.5 = 95 on both axes.
TEST(SceneJson, DieFaceTwoRunsTopLeftToBottomRight)
{
    EXPECT_EQ(serialize(describe(Image::DieFace2)), R"([95,95,"#00000000",)"
                                                    R"("ellipse","#ff0000ff","#00000000",0,18.5,18.5,10.5,10.5,)"
                                                    R"("ellipse","#ff0000ff","#00000000",0,76.5,76.5,10.5,10.5])");
}

TEST(SceneJson, SmallDiceAreCellsOfOneBox)
{
    const std::string twoOnes = serialize(describe(Image::TwoDice1));
    // Position 0 pins the header and the first two cells as the very start of the text. The box is
    // 27 wide because 1 + 12 + 1 puts the second cell at x = 14, and 14 + 12 + 1 = 27.
    EXPECT_EQ(twoOnes.find(R"([27,14,"#ffffffff",)"
                           R"("cell","#000000ff",1,1,12,12,"stretch",0,0,"stretch",0,0,)"
                           R"("cell","#ffffffff",1,1,12,12,"stretch",1,0,"stretch",1,0,)"),
              0u);
    // The closing bracket in the pattern makes this cell the last shape of the picture.
    EXPECT_NE(twoOnes.find(R"("cell","#ff0000ff",14,1,12,12,"centre",0,2,"centre",0,2])"), std::string::npos);
}

TEST(SceneJson, NumberFaceCarriesItsDigitAsText)
{
    // The 3 counts the font families after it, so a reader knows where the numbers resume. The
    // text is placed at 47.5,47, the ellipse's centre.
    EXPECT_NE(serialize(describe(Image::NumberFace5))
                  .find(R"("ellipse","#ff9933ff","#000000ff",1,47.5,47,18,18.5,)"
                        R"("text","#000000ff","5",3,"Arial","Liberation Sans","DejaVu Sans",28,700,47.5,47])"),
              std::string::npos);
}

// Walks one picture's array as a script does; returns the number of shapes, or -1 where a shape
// does not follow the grammar.
int countShapes(const json& picture)
{
    // Width, height and background colour fill entries 0 to 2, so shapes begin at 3. Reads through
    // at() throw past the end, so a truncated picture fails the test by an exception, not by -1.
    std::size_t at = 3;
    const auto colour = [&](std::size_t i) {
        return picture.at(i).is_string() && picture.at(i).get<std::string>().size() == 9
               && picture.at(i).get<std::string>()[0] == '#';
    };
    const auto numbers = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (!picture.at(i).is_number())
                return false;
        return true;
    };
    int shapes = 0;
    while (at < picture.size()) {
        const std::string kind = picture.at(at).get<std::string>();
        if (kind == "cell") {
            // The words at +6 and +9 are stepped over unchecked; the last number is at +11, hence
            // the step of 12.
            if (!colour(at + 1) || !numbers(at + 2, 4) || !numbers(at + 7, 2) || !numbers(at + 10, 2))
                return -1;
            at += 12;
        } else if (kind == "ellipse") {
            if (!colour(at + 1) || !colour(at + 2) || !numbers(at + 3, 5))
                return -1;
            at += 8;
        } else if (kind == "path") {
            if (!colour(at + 1) || !colour(at + 2) || !numbers(at + 3, 1) || !picture.at(at + 4).is_string())
                return -1;
            // This counts commands, not array entries, since a command's length depends on its
            // letter.
            const int segments = picture.at(at + 5).get<int>();
            at += 6;
            for (int s = 0; s < segments; ++s) {
                const std::string command = picture.at(at).get<std::string>();
                // "M",16,2 moves on by 3 entries and "Z" by 1; for "Z", numbers() is asked for
                // none and returns true.
                const std::size_t arity = command == "Q" ? 4 : command == "Z" ? 0 : 2;
                if (!numbers(at + 1, arity))
                    return -1;
                at += 1 + arity;
            }
        } else if (kind == "text") {
            // With 3 families the four numbers sit at +7 to +10 and the next shape at +11, which
            // is 8 + 3.
            const std::size_t families = picture.at(at + 3).get<std::size_t>();
            if (!colour(at + 1) || !picture.at(at + 2).is_string() || !numbers(at + 4 + families, 4))
                return -1;
            at += 8 + families;
        } else {
            // The length of an unknown kind is unknown too, so the walk cannot go on.
            return -1;
        }
        ++shapes;
    }
    return at == picture.size() ? shapes : -1;
}

TEST(SceneJson, EveryPictureFollowsTheGrammar)
{
    const json all = json::parse(serializeAll());
    // Images are indexed by their enum value, with null in slot 0. The size is asserted first
    // because operator[] on a const json array does not check its index.
    ASSERT_EQ(all.at("images").size(), std::size_t(Image::LargeStraight) + 1);
    EXPECT_TRUE(all["images"][0].is_null());
    for (int i = 1; i <= int(Image::LargeStraight); ++i) {
        SCOPED_TRACE(i);
        const json& picture = all["images"][i];
        EXPECT_EQ(picture.at(0), sizeOf(Image(i)).width);
        EXPECT_EQ(picture.at(1), sizeOf(Image(i)).height);
        // A grammar error gives -1, which can never equal a shape count.
        EXPECT_EQ(countShapes(picture), int(describe(Image(i)).shapes.size()));
    }
    ASSERT_EQ(all.at("artwork").size(), 3u);
    for (const Artwork artwork : {Artwork::Background, Artwork::Icon, Artwork::HandPointer}) {
        SCOPED_TRACE(int(artwork));
        const json& picture = all["artwork"][int(artwork)];
        EXPECT_EQ(picture.at(0), sizeOf(artwork).width);
        EXPECT_EQ(countShapes(picture), int(describe(artwork).shapes.size()));
    }
    EXPECT_EQ(all.at("handHotSpot"), json::array({HandHotX, HandHotY}));
    // Two decimals come through as written: the first pip on the icon's top face.
    const std::string icon = serialize(describe(Artwork::Icon));
    EXPECT_EQ(icon.find(R"([32,32,"#00000000","path","#ff2020ff","#000000ff",1,"round",5,"M",16,2,"L",29,8.5,)"), 0u);
    // 6.94 and 19.12 have no exact binary form, so writing more digits than needed would break
    // this match.
    EXPECT_NE(icon.find(R"("M",16,6.94,"L",19.12,8.5,"L",16,10.06,)"), std::string::npos);
}

TEST(Scene, SizesAreThoseOfTheShapes)
{
    // Starts at 0, unlike the JSON loop, so that the empty picture's size is compared as well.
    for (int i = 0; i <= int(Image::LargeStraight); ++i) {
        const Picture picture = describe(Image(i));
        EXPECT_EQ(picture.width, sizeOf(Image(i)).width) << i;
        EXPECT_EQ(picture.height, sizeOf(Image(i)).height) << i;
    }
    EXPECT_TRUE(describe(Image::None).shapes.empty());
}

} // namespace
} // namespace quorbin::scene::test
