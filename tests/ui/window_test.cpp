// Real pointer input on the real widgets: what reaches which handler, and what the window refuses.
#include "windowfixture.h"

#include <QEvent>

#include <set>

namespace quorbin::test {
namespace {

using Window = WindowTest;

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
        const auto before = deliveries.size();
        play({line.c_str()});
        ASSERT_EQ(deliveries.size(), before + 1) << line;
        EXPECT_EQ(deliveries.back(), Delivery(Source::Command4, EventType::Click, k)) << line;
    }
    EXPECT_EQ(form.cont, 1); // only the first of them had a throw to score
    play({"click Command5"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command5, EventType::Click, 0));
    play({"click Command6"});
    EXPECT_EQ(deliveries.back(), Delivery(Source::Command6, EventType::Click, 0));
}

TEST_F(Window, StartScreenCoversEveryGameControl)
{
    std::vector<std::string> targets = {"Command1", "Command5", "Command6", "Option2(0)", "Option2(1)"};
    for (int k = 0; k < 13; ++k)
        targets.push_back("Command4(" + std::to_string(k) + ")");
    // The last die's centre lies under "ENTRA", which leaves the start screen: it comes last.
    for (int k = 0; k < 5; ++k)
        targets.push_back("Pict(" + std::to_string(k) + ")");

    play({"rand 0.1 0.2 0.3 0.4 0.5"});
    for (const std::string& name : targets) {
        // Whatever lies in front there takes the click: the start screen, its panels, never the game.
        play({("click " + name).c_str()});
        for (const auto& [source, type, index] : deliveries) {
            EXPECT_TRUE(source == Source::Option1 || source == Source::Command3 || source == Source::Label8
                        || source == Source::Label9)
                << name << " reached source " << int(source);
        }
    }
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
    play({"press Label8 200 left"}); // the track's last pixel
    EXPECT_EQ(form.tot2, 400);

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
    EXPECT_EQ(form.tot2, 205);
}

TEST_F(Window, DisabledButtonsTakeNoClick)
{
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "click Pict(0)", "rand 0.6",
          "click Command1", "click Pict(0)", "rand 0.7", "click Command1"});
    ASSERT_FALSE(form.Command1.Enabled);
    const auto before = deliveries.size();
    play({"click Command1"});
    EXPECT_EQ(deliveries.size(), before);

    play({"click Command4(2)"});
    ASSERT_FALSE(form.Command4[2].Enabled);
    play({"click Command4(2)", "click Command5"});
    ASSERT_FALSE(form.Command5.Enabled);
    const auto after = deliveries.size();
    play({"click Command4(2)", "click Command5", "press Command1 10 right"});
    EXPECT_EQ(deliveries.size(), after + 1); // only the category, enabled again by the new game
    EXPECT_EQ(std::get<Source>(deliveries.back()), Source::Command4);
}

TEST_F(Window, OnlyButtonsLeftClickAndOnlyTheSlidersTakeOtherButtons)
{
    play({"press Command3(0) 50 right", "press Option1(1) 20 middle"});
    EXPECT_TRUE(deliveries.empty());
    play({"press Command3(0) 50 left"});
    EXPECT_EQ(deliveries.size(), 1u);
}

// Counts the paint events of every widget of the window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(FormView& view) : view_(view)
    {
        for (int n = 0; n < int(view.controls().size()); ++n) {
            if (QWidget* w = view.widget(n))
                w->installEventFilter(this);
        }
    }
    std::set<QString> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched->objectName());
        return false;
    }

private:
    FormView& view_;
};

TEST_F(Window, RepaintsOnlyWhatChanged)
{
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    QTest::qWait(50); // the window paints what is pending at its next frame
    PaintCounter counter(view);

    play({"tick"}); // shows the hint, which the dice overlap by a pixel
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.painted.count("Label4") == 1; }, 1000));
    for (const QString& name : counter.painted)
        EXPECT_TRUE(name == "Label4" || name.startsWith("Pict(")) << name.toStdString();

    QTest::qWait(50);
    counter.painted.clear();
    play({"tick"}); // changes nothing
    QTest::qWait(50);
    EXPECT_TRUE(counter.painted.empty());

    play({"click Pict(2)"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !counter.painted.empty(); }, 1000));
    QTest::qWait(20);
    EXPECT_EQ(counter.painted, (std::set<QString>{"Pict(2)"}));
}

TEST_F(Window, HintTimerTicksOnceAfterAnEventThenSleeps)
{
    view.setHintTimerEnabled(true);
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1"});
    EXPECT_FALSE(form.Label4.Visible);
    EXPECT_TRUE(view.hintTimerActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.Label4.Visible; }, 1000));
    EXPECT_FALSE(view.hintTimerActive());
    EXPECT_EQ(deliveries.back(), Delivery(Source::Timer1, EventType::Timer, 0));

    play({"click Pict(0)", "rand 0.9", "click Command1", "click Pict(0)", "rand 0.9", "click Command1"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.Label4.Visible; }, 1000));
    EXPECT_FALSE(view.hintTimerActive());
}

} // namespace
} // namespace quorbin::test
