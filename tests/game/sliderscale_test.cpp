// The sliders in game units: each one's range and page, the value a press gives, the pixel of
// each value, and where each key moves a slider from a value.
#include "gamefixture.h"
#include "sliderscale.h"

namespace quorbin::test {
namespace {

class SliderScale : public GameTest {
protected:
    int at(const char* name) const { return findControl(form.controls(), name); }
};

TEST_F(SliderScale, OnlyATrackIsASlider)
{
    EXPECT_TRUE(isSliderTrack(form.controls(), at("Label8")));
    EXPECT_TRUE(isSliderTrack(form.controls(), at("Label17")));
    EXPECT_FALSE(isSliderTrack(form.controls(), at("Label9")));  // a fill
    EXPECT_FALSE(isSliderTrack(form.controls(), at("Label24"))); // a caption
    EXPECT_FALSE(isSliderTrack(form.controls(), at("Command1")));
    EXPECT_FALSE(isSliderTrack(form.controls(), -1));
    EXPECT_FALSE(isSliderTrack(form.controls(), int(form.controls().size())));
}

TEST_F(SliderScale, RangesAndValuesAtTheStart)
{
    // What ENTRA reads at the ends of the tracks, and a page a tenth of it.
    EXPECT_EQ(sliderRange(form.controls(), at("Label8")), (SliderRange{200, 400, 20}));
    EXPECT_EQ(sliderRange(form.controls(), at("Label17")), (SliderRange{30, 60, 3}));
    EXPECT_EQ(sliderValue(form.controls(), at("Label8")), 267);
    EXPECT_EQ(sliderValue(form.controls(), at("Label17")), 40);
}

// Every value of each slider has a pixel, and a press there gives that value, as ENTRA reads it.
TEST_F(SliderScale, APressAtAValuesPixelGivesTheValue)
{
    for (const Source track : {Source::Label8, Source::Label17}) {
        // The strength's slider lies in the panel behind until COMPUTER is chosen.
        if (track == Source::Label17)
            click(Source::Option1, 1);
        const int n = at(track == Source::Label8 ? "Label8" : "Label17");
        const SliderRange range = sliderRange(form.controls(), n);
        for (int value = range.minimum; value <= range.maximum; ++value) {
            const int px = sliderPixel(form.controls(), n, value);
            ASSERT_GE(px, 0) << value;
            slide(track, float(px * TwipsPerPixel));
            ASSERT_EQ(sliderValue(form.controls(), n), value) << "pixel " << px;
        }
    }
}

struct Pixel {
    const char* track;
    int value;
    int pixel;
};

TEST_F(SliderScale, TheFirstPixelOfAValue)
{
    const Pixel cases[] = {
        {"Label8", 200, 0},
        {"Label8", 267, 67},
        {"Label8", 400, 200},
        // A value beyond an end is that end's.
        {"Label8", 199, 0},
        {"Label8", 1000, 200},
        // The strength counts a point every 100 twips: 6 2/3 pixels.
        {"Label17", 30, 0},
        {"Label17", 31, 7},
        {"Label17", 33, 20},
        {"Label17", 60, 200},
        {"Label17", 0, 0},
    };
    for (const Pixel& c : cases)
        EXPECT_EQ(sliderPixel(form.controls(), at(c.track), c.value), c.pixel) << c.track << " " << c.value;
}

struct Step {
    SliderRange range;
    int now;
    SliderKey key;
    int next;
};

TEST(SliderSteps, EachKeyMovesWithinTheRange)
{
    constexpr SliderRange target{200, 400, 20};
    constexpr SliderRange strength{30, 60, 3};
    const Step cases[] = {
        {target, 267, SliderKey::Left, 266},     {target, 267, SliderKey::Down, 266},
        {target, 267, SliderKey::Right, 268},    {target, 267, SliderKey::Up, 268},
        {target, 267, SliderKey::PageDown, 247}, {target, 267, SliderKey::PageUp, 287},
        {target, 267, SliderKey::Home, 200},     {target, 267, SliderKey::End, 400},
        {target, 390, SliderKey::PageUp, 400},   {target, 210, SliderKey::PageDown, 200},
        {target, 200, SliderKey::Left, 200},     {target, 400, SliderKey::Up, 400},
        {strength, 40, SliderKey::PageUp, 43},   {strength, 40, SliderKey::PageDown, 37},
        {strength, 59, SliderKey::PageUp, 60},   {strength, 30, SliderKey::Down, 30},
        {strength, 40, SliderKey::Home, 30},     {strength, 40, SliderKey::End, 60},
        {{0, 5, 1}, 2, SliderKey::PageUp, 3},
    };
    for (const Step& c : cases)
        EXPECT_EQ(sliderValueAfter(c.range, c.now, c.key), c.next) << c.now << " key " << int(c.key);
}

// A key's press lands on the track's middle row at the pixel of the value the key moves it to, and
// a press there gives that value; a key that leaves the value as it is gives no press.
TEST_F(SliderScale, AKeysPressPoint)
{
    const int track = at("Label8");
    const PixelRect r = windowRect(form.controls(), track);
    const int middle = r.top + r.height / 2;
    const std::pair<SliderKey, int> cases[] = {
        {SliderKey::Right, 268},  {SliderKey::Up, 268},       {SliderKey::Left, 266}, {SliderKey::Down, 266},
        {SliderKey::PageUp, 287}, {SliderKey::PageDown, 247}, {SliderKey::Home, 200}, {SliderKey::End, 400},
    };
    for (const auto& [key, value] : cases) {
        const std::optional<WindowPoint> p = sliderKeyPoint(form.controls(), track, key);
        // An if rather than ASSERT_TRUE, which clang-tidy's optional check does not see through.
        if (!p) {
            FAIL() << "no point for key " << int(key);
        }
        EXPECT_EQ(*p, (WindowPoint{r.left + sliderPixel(form.controls(), track, value), middle})) << int(key);
        EXPECT_EQ(sliderPressPoint(form.controls(), track, value), p);
    }
    const std::optional<WindowPoint> home = sliderKeyPoint(form.controls(), track, SliderKey::Home);
    if (!home) {
        FAIL() << "no point for Home";
    }
    slide(Source::Label8, float(home->x - r.left) * TwipsPerPixel);
    EXPECT_EQ(sliderValue(form.controls(), track), 200);
    EXPECT_EQ(sliderKeyPoint(form.controls(), track, SliderKey::Left), std::nullopt);
    EXPECT_EQ(sliderKeyPoint(form.controls(), track, SliderKey::Home), std::nullopt);
    EXPECT_EQ(sliderKeyPoint(form.controls(), track, SliderKey::Right),
              (WindowPoint{r.left + sliderPixel(form.controls(), track, 201), middle}));
}

} // namespace
} // namespace quorbin::test
