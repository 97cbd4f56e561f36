// Real pointer input on the real widgets: what reaches which handler, and what the window refuses.
#include "windowfixture.h"

#include "paintcounter.h"
#include "sliderscale.h"

#include <QEvent>

#include <algorithm>
#include <cctype>
#include <set>

namespace quorbin::test {
namespace {

using Window = WindowTest;

// Clicks each kind of control in turn through script lines and reads the newest entry in
// deliveries, which keeps growing over the whole test. Controls that are not part of an array
// report index 0; the others must report their own number.
TEST_F(Window, ClicksReachTheirHandlerWithTheirIndex)
{
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command1, EventType::Click, 0));
    for (int k = 0; k < 5; ++k) {
        const std::string line = "click Pict(" + std::to_string(k) + ")";
        play({line.c_str()});
        EXPECT_EQ(deliveries.back(), Delivery(Source::Pict, EventType::Click, k)) << line;
    }
    for (int k = 0; k < 2; ++k) {
        const std::string line = "click Option2(" + std::to_string(k) + ")";
        play({line.c_str()});
        EXPECT_EQ(deliveries.back(), Delivery(Source::Option2, EventType::Click, k)) << line;
    }
    for (int k = 12; k >= 0; --k) {
        const std::string line = "click Command4(" + std::to_string(k) + ")";
        // Comparing only the last delivery would miss a click that was handed on twice, so the
        // count must also grow by exactly one for each category.
        const auto before = deliveries.size();
        play({line.c_str()});
        ASSERT_EQ(deliveries.size(), before + 1) << line;
        EXPECT_EQ(deliveries.back(), Delivery(Source::Command4, EventType::Click, k)) << line;
    }
    // All thirteen clicks are delivered, but cont moves only for Command4(12), the first one
    // clicked: without a new throw the other twelve leave it alone.
    EXPECT_EQ(form.cont, 1); // only the first of them had a throw to score
    play({"click Command5"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command5, EventType::Click, 0));
    play({"click Command6"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command6, EventType::Click, 0));
}

// Aims a click at the place of each game control while the start screen is up, then checks both
// where the clicks went and that the game's state did not move.
TEST_F(Window, StartScreenCoversEveryGameControl)
{
    std::vector<std::string> targets = {"Command1", "Command5", "Command6", "Option2(0)", "Option2(1)"};
    for (int k = 0; k < 13; ++k)
        targets.push_back("Command4(" + std::to_string(k) + ")");
    // The last die's centre lies under "ENTRA", which leaves the start screen: it comes last.
    for (int k = 0; k < 5; ++k)
        targets.push_back("Pict(" + std::to_string(k) + ")");

    // Five numbers are queued so that a click leaking through to Command1 would have something to
    // draw; the count of drawn numbers further down would then no longer be 0.
    play({"rand 0.1 0.2 0.3 0.4 0.5"});
    for (const std::string& name : targets) {
        // Whatever lies in front there takes the click: the start screen, its panels, never the game.
        play({("click " + name).c_str()});
        // The whole list is searched on every pass, because deliveries is not emptied between
        // targets and one click may add no entry at all.
        for (const auto& [source, type, index] : deliveries) {
            EXPECT_TRUE(source == Source::Option1 || source == Source::Command3 || source == Source::Label8
                        || source == Source::Label9)
                << name << " reached source " << int(source);
        }
    }
    // Pict(4) spans 448 to 544 across and 32 to 130 down, so its centre is (496, 81), just inside
    // Command3(0), which starts at (400, 80).
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command3, EventType::Click, 0));
    EXPECT_EQ(random.drawn(), 0u);
    EXPECT_EQ(form.C2, 0);
    EXPECT_EQ(form.Option2[0].Value, true);
    for (const auto& category : form.Command4)
        EXPECT_TRUE(category.Enabled);
}

TEST_F(Window, PanelInFrontTakesEntra)
{
    // Both panels are visible at start and lie in the same place: the target panel is in front.
    play({"click Command3(1)"});
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command3, EventType::Click, 0));
    EXPECT_EQ(form.Label22.Caption, " TRAGUARDO");

    // With the computer's panel brought forward the roles swap: a click aimed at Command3(0) now
    // arrives with index 1.
    play({"click Command6", "click Option1(1)", "click Command3(0)"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command3, EventType::Click, 1));
    EXPECT_EQ(form.Label22.Caption, " COMPUTER");
}

TEST_F(Window, AnyButtonPressMovesTheSliderFill)
{
    play({"press Label8 30 right"}); // inside the fill, which lies in front of the track
    EXPECT_EQ(deliveries.back(), Delivery(Source::Label9, EventType::MouseDown, 0));
    EXPECT_EQ(form.Label9.Width, 450);
    EXPECT_EQ(view.widget("Label9")->width(), 30);
    play({"press Label8 150 middle"}); // beyond the fill, on the track
    EXPECT_EQ(deliveries.back(), Delivery(Source::Label8, EventType::MouseDown, 0));
    EXPECT_EQ(form.Label9.Width, 2250);
    const int last = view.widget("Label8")->width() - 1;
    const std::string atLast = "press Label8 " + std::to_string(last) + " left"; // the track's last pixel
    play({atLast.c_str()});
    EXPECT_EQ(form.tot2, sliderRange(view.controls(), findControl(view.controls(), "Label8")).maximum);

    play({"click Option1(1)", "press Label17 0 right"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Label18, EventType::MouseDown, 0));
    EXPECT_EQ(form.DDD, 30);
}

TEST_F(Window, EmptyFillLeavesTheWholeTrackToPresses)
{
    play({"press Label9 0"});
    EXPECT_EQ(form.Label9.Width, 0);
    play({"press Label9 0"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Label8, EventType::MouseDown, 0));
    play({"press Label8 5"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Label8, EventType::MouseDown, 0));
    EXPECT_EQ(form.Label9.Width, 75);
    EXPECT_EQ(form.tot2, targetFromWidth(75));
}

TEST_F(Window, DisabledButtonsTakeNoClick)
{
    // Three throws use up Command1: the first draws five numbers, the next two one each, for the
    // single die marked before them.
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "click Pict(0)", "rand 0.6",
          "click Command1", "click Pict(0)", "rand 0.7", "click Command1"});
    // The state is asserted before the click is tried, so an unchanged count can be put down to
    // the disabled button.
    ASSERT_FALSE(form.Command1.Enabled);
    const auto before = deliveries.size();
    play({"click Command1"});
    EXPECT_EQ(deliveries.size(), before);

    play({"click Command4(2)"});
    ASSERT_FALSE(form.Command4[2].Enabled);
    play({"click Command4(2)", "click Command5"});
    ASSERT_FALSE(form.Command5.Enabled);
    const auto after = deliveries.size();
    // Of these three lines only the first adds a delivery: Command5 is disabled, and a right press
    // is no click for Command1.
    play({"click Command4(2)", "click Command5", "press Command1 10 right"});
    EXPECT_EQ(deliveries.size(), after + 1); // only the category, enabled again by the new game
    EXPECT_EQ(std::get<Source>(deliveries.back()), Source::Command4);
}

// A press on ENTRA let go elsewhere: a click only where the release is still over the button.
struct Release {
    const char* where;
    int dx, dy; // from the button's bottom-right pixel (at 0, 0), or its top-left with `fromTopLeft`
    bool fromTopLeft;
    bool clicks;
};
const Release Releases[] = {
    {"one pixel right of the button", 1, 0, false, false}, {"one pixel below it", 0, 1, false, false},
    {"one pixel left of it", -1, 0, true, false},          {"one pixel above it", 0, -1, true, false},
    {"on its top-left pixel", 0, 0, true, true},           {"on its bottom-right pixel", 0, 0, false, true},
};

void PrintTo(const Release& r, std::ostream* out) { *out << r.where; }

class ReleasedAt : public WindowTest, public ::testing::WithParamInterface<Release> {};

TEST_P(ReleasedAt, ClicksOnlyOverTheButtonPressed)
{
    const Release& r = GetParam();
    QWidget* entra = view.widget("Command3(0)");
    ASSERT_TRUE(entra && entra->isVisible());
    const QRect box(entra->mapTo(&view, QPoint(0, 0)), entra->size());
    const QPoint corner = r.fromTopLeft ? box.topLeft() : box.bottomRight();
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, box.center());
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(r.dx, r.dy));
    EXPECT_EQ(deliveries.size(), r.clicks ? 1u : 0u) << r.where;
    EXPECT_EQ(form.Frame4.Visible, !r.clicks) << r.where;
}

INSTANTIATE_TEST_SUITE_P(Entra, ReleasedAt, ::testing::ValuesIn(Releases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.where; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST_F(Window, OnlyButtonsLeftClickAndOnlyTheSlidersTakeOtherButtons)
{
    play({"press Command3(0) 50 right", "press Option1(1) 20 middle"});
    EXPECT_TRUE(deliveries.empty());
    // The same spot pressed with the left button does deliver, which shows that the earlier
    // presses were on target and refused for their button alone.
    play({"press Command3(0) 50 left"});
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(Window, RepaintsOnlyWhatChanged)
{
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    // Without this pause, paints still owed to the throw would be counted as if the next line had
    // caused them.
    QTest::qWait(50); // the window paints what is pending at its next frame
    PaintCounter counter(view);

    play({"tick"}); // shows the hint, which the dice overlap by a pixel
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.byName.count("Label4") == 1; }, 1000));
    // Label4 covers rows 16 to 32 and the dice begin at row 32, so showing the hint may repaint
    // dice as well, but nothing else.
    for (const auto& [name, paints] : counter.byName)
        EXPECT_TRUE(name == "Label4" || name.rfind("Pict(", 0) == 0) << name;

    QTest::qWait(50);
    counter.clear();
    play({"tick"}); // changes nothing
    // Painting happens later, from the event loop; checking for zero at once would pass even if a
    // repaint were pending.
    QTest::qWait(50);
    EXPECT_EQ(counter.total, 0);

    play({"click Pict(2)"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.total > 0; }, 1000));
    // The first paint ends the wait above; the extra time lets a second, needless one show up in
    // the exact comparison below.
    QTest::qWait(20);
    EXPECT_EQ(counter.byName, (std::map<std::string, int>{{"Pict(2)", 1}}));
}

TEST_F(Window, HintTimerTicksOnceAfterAnEventThenSleeps)
{
    // The timer runs for a millisecond, and may tick within the click that started it on a busy
    // machine: what the hint and the timer were is read as each event is delivered.
    struct Seen {
        Delivery delivery;
        bool hint;
        bool timer;
    };
    std::vector<Seen> seen;
    QObject::connect(&view, &FormView::delivered, [&](Source s, EventType t, int i) {
        seen.push_back({Delivery(s, t, i), form.Label4.Visible, view.hintTimerActive()});
    });
    const auto ticks = [&] {
        return std::count_if(seen.begin(), seen.end(),
                             [](const Seen& e) { return std::get<0>(e.delivery) == Source::Timer1; });
    };
    view.setHintTimerEnabled(true);
    play({"click Command3(0)"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() == 1; }, 10000)); // the tick after ENTRA
    seen.clear();
    play({"rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() == 1; }, 10000));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].delivery, Delivery(Source::Command1, EventType::Click, 0));
    EXPECT_FALSE(seen[0].hint) << "the hint shows only once the timer ticks";
    EXPECT_TRUE(seen[0].timer) << "the throw starts the timer";
    EXPECT_EQ(seen[1].delivery, Delivery(Source::Timer1, EventType::Timer, 0));
    EXPECT_TRUE(seen[1].hint);
    EXPECT_FALSE(seen[1].timer) << "a tick does not start the timer again";
    // Asleep: no tick comes without an event.
    QTest::qWait(20);
    EXPECT_EQ(ticks(), 1);
    EXPECT_FALSE(view.hintTimerActive());

    play({"click Pict(0)", "rand 0.9", "click Command1", "click Pict(0)", "rand 0.9", "click Command1"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !view.hintTimerActive() && seen.back().delivery == Delivery(Source::Timer1, EventType::Timer, 0);
        },
        10000));
    EXPECT_FALSE(seen.back().hint) << "after the third throw the hint goes";
    EXPECT_FALSE(view.hintTimerActive());
}

// One geometry case: a control's name and the rectangle it should fill. Rectangles may reach
// outside the 776 by 374 window, as Frame4 does from row -16 to row 376.
struct Rect {
    const char* name;
    QRect window; // in window pixels
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const Rect& r, std::ostream* out)
{
    *out << r.name << " at ";
    PrintTo(r.window, out);
}

class Geometry : public WindowTest, public ::testing::WithParamInterface<Rect> {};

TEST_P(Geometry, ControlSitsAtItsRectangle)
{
    const QWidget* w = view.widget(GetParam().name);
    ASSERT_NE(w, nullptr);
    // mapTo gives the position relative to the window whatever the control's parent is, whereas
    // geometry() would be relative to that parent.
    EXPECT_EQ(QRect(w->mapTo(&view, QPoint(0, 0)), w->size()), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Geometry,
    ::testing::Values(Rect{"Frame4", {0, -16, 777, 393}}, Rect{"Frame6", {152, 40, 233, 193}},
                      Rect{"Option1(1)", {192, 144, 161, 49}}, Rect{"Frame5(1)", {384, 40, 233, 193}},
                      Rect{"Command3(0)", {400, 80, 201, 33}}, Rect{"Label24", {400, 136, 201, 17}},
                      Rect{"Label9", {400, 152, 67, 25}}, Rect{"Label17", {400, 152, 201, 25}},
                      Rect{"Frame3", {0, -8, 577, 177}}, Rect{"Pict(0)", {32, 32, 97, 99}},
                      Rect{"Pict(4)", {448, 32, 97, 99}}, Rect{"Label4", {32, 16, 513, 17}},
                      Rect{"Frame1", {0, 160, 209, 217}}, Rect{"Command1", {16, 208, 169, 41}},
                      Rect{"Command6", {16, 288, 169, 41}}, Rect{"Frame8", {208, 160, 209, 217}},
                      Rect{"Label1(13)", {352, 240, 49, 25}}, Rect{"Label111", {360, 264, 41, 17}},
                      Rect{"Label12", {360, 304, 41, 25}}, Rect{"Label2", {328, 216, 73, 25}},
                      Rect{"Frame7", {416, 160, 161, 217}}, Rect{"Option2(1)", {432, 240, 129, 25}},
                      Rect{"Label14", {520, 304, 41, 25}}, Rect{"Frame2", {576, -8, 201, 385}},
                      Rect{"Command4(0)", {608, 24, 73, 25}}, Rect{"Command4(12)", {608, 312, 73, 25}},
                      Rect{"Label1(0)", {680, 24, 73, 25}}, Rect{"Label1(12)", {680, 312, 73, 25}}),
    [](const auto& info) { return testNameOf(info.param.name); });

// Neighbours share edge pixels, so stacking order decides who is hit. Frame1 covers columns 0 to
// 208 and Frame8 starts at 208; Command4(0) covers rows 24 to 48 and Command4(1) starts at 48.
TEST_F(WindowTest, OverlapsGoToTheControlInFront)
{
    play({"click Command3(0)"});
    const auto at = [this](int x, int y) { return view.childAt(x, y)->objectName().toStdString(); };
    EXPECT_EQ(at(100, 165), "Frame3");     // the dice area covers the top of the frames below it
    EXPECT_EQ(at(208, 300), "Frame1");     // Frame1 covers a pixel of Frame8
    EXPECT_EQ(at(576, 300), "Frame7");     // and Frame7 a pixel of the score sheet
    EXPECT_EQ(at(640, 48), "Command4(1)"); // the lower row lies over the row above
    EXPECT_EQ(at(680, 30), "Command4(0)"); // a button over its score label
    EXPECT_EQ(at(100, 32), "Pict(0)");     // the dice over the hint's last row
}

// Qt reports BitmapCursor for a pointer made from a picture, so that shape stands for the hand
// here. Dice and categories show the arrow until a throw has been made.
TEST_F(WindowTest, HandPointerShowsWhereTheGameAllowsAClick)
{
    const auto shape = [this](const char* name) { return view.widget(name)->cursor().shape(); };
    EXPECT_EQ(shape("Command3(0)"), Qt::BitmapCursor);
    EXPECT_EQ(view.widget("Command3(0)")->cursor().hotSpot(), QPoint(12, 1));
    EXPECT_EQ(shape("Label8"), Qt::BitmapCursor); // the sliders and the options always show it
    EXPECT_EQ(shape("Label9"), Qt::BitmapCursor);
    EXPECT_EQ(shape("Option1(1)"), Qt::BitmapCursor);
    EXPECT_EQ(shape("Label24"), Qt::ArrowCursor);
    play({"click Command3(0)"});
    EXPECT_EQ(shape("Pict(0)"), Qt::ArrowCursor);
    EXPECT_EQ(shape("Command4(3)"), Qt::ArrowCursor);
    play({"rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    EXPECT_EQ(shape("Pict(0)"), Qt::BitmapCursor);
    EXPECT_EQ(shape("Command4(3)"), Qt::BitmapCursor);
    EXPECT_EQ(view.widget("Command4(3)")->toolTip(), "DADI UGUALI 4");
    EXPECT_EQ(view.widget("Command4(9)")->toolTip(), "");
}

} // namespace
} // namespace quorbin::test
