// What the window really holds after a sequence of events, read back from the platform: it must
// be what a fresh drawing shows, and each property change must repaint exactly its own widget.
#include "windowfixture.h"

#include "paintcounter.h"
#include "tempfolder.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace quorbin::test {
namespace {

// ---- Whole games: after every line the window holds what it draws ----

class HeldScreen : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Plays the script and expects `check` to hold after every line that changes anything.
    void playChecking(const std::function<::testing::AssertionResult()>& check)
    {
        std::ifstream script(std::string(QUORBIN_TESTS) + "/" + GetParam());
        ASSERT_TRUE(script.good()) << GetParam();
        int number = 0;
        for (std::string line; std::getline(script, line);) {
            ++number;
            if (line.rfind("dump", 0) == 0 || line.rfind("shot", 0) == 0)
                continue; // they print; they change nothing
            std::string error;
            ASSERT_EQ(runner.runLine(line, error), ScriptRunner::Finished) << number << ": " << error;
            ASSERT_TRUE(check()) << GetParam() << " line " << number << ": " << line;
        }
    }

    // The window draws nothing of its own: the opaque controls shown in it must cover it whole,
    // or the pixels under a gap would be whatever the window's store last held.
    ::testing::AssertionResult framesCoverTheWindow() const
    {
        QRegion uncovered(view.rect());
        for (const QObject* o : view.children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w && !w->isWindow() && w->isVisible() && w->testAttribute(Qt::WA_OpaquePaintEvent))
                uncovered -= w->geometry();
        }
        if (uncovered.isEmpty())
            return ::testing::AssertionSuccess();
        const QRect gap = uncovered.boundingRect();
        return ::testing::AssertionFailure() << "nothing covers the window within " << gap.x() << "," << gap.y() << " "
                                             << gap.width() << "x" << gap.height();
    }
};

TEST_P(HeldScreen, HoldsWhatItDrawsAfterEveryLine)
{
    playChecking([this] { return holdsWhatItDraws(); });
}

TEST_P(HeldScreen, FramesCoverTheWindowAfterEveryLine)
{
    EXPECT_TRUE(framesCoverTheWindow()) << "on the start screen";
    playChecking([this] { return framesCoverTheWindow(); });
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HeldScreen,
    ::testing::Values("golden/target-game.txt", "golden/computer-game.txt", "traces/two-modes-six-games.txt"),
    [](const auto& info) {
        return std::string(info.index == 0 ? "TargetGame" : info.index == 1 ? "ComputerGame" : "TwoModesSixGames");
    });

// ---- One property at a time: which widgets paint ----

struct PropertyChange {
    const char* what;
    std::function<void(Form1&)> change;
    std::map<std::string, int> paints; // widget name -> paint events
};

void PrintTo(const PropertyChange& c, std::ostream* os) { *os << c.what; }

// Changes a property of the model behind the window's back, then lets the window bring its
// widgets in line through a tick, which changes nothing itself in this state.
class Repaint : public WindowTest, public ::testing::WithParamInterface<PropertyChange> {
protected:
    Repaint()
    {
        play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "tick"});
        shot(); // everything pending painted
    }
};

TEST_P(Repaint, PaintsTheChangedWidgetAndHoldsWhatItDraws)
{
    PaintCounter counter(view);
    GetParam().change(form);
    play({"tick"});
    shot(); // a fresh drawing would paint everything: count first
    EXPECT_EQ(counter.byName, GetParam().paints);
    EXPECT_TRUE(holdsWhatItDraws());
}

INSTANTIATE_TEST_SUITE_P(
    Properties, Repaint,
    ::testing::Values(
        PropertyChange{"LabelCaption", [](Form1& f) { f.Label2.Caption = "9"; }, {{"Label2", 1}}},
        PropertyChange{"LabelForeColor", [](Form1& f) { f.Label3.ForeColor = colour::Yellow; }, {{"Label3", 1}}},
        PropertyChange{"LabelBackColor", [](Form1& f) { f.Label5.BackColor = colour::Cyan; }, {{"Label5", 1}}},
        // What a hidden or narrower label uncovers: its frame, and the neighbours that overlap it
        // by a pixel.
        PropertyChange{"LabelVisible",
                       [](Form1& f) { f.Label6.Visible = false; },
                       {{"Frame8", 1}, {"Label111", 1}, {"Label12", 1}, {"Label19", 1}, {"Label22", 1}, {"Label7", 1}}},
        PropertyChange{"LabelWidth",
                       [](Form1& f) { f.Label1[4].Width = 600; },
                       {{"Command4(4)", 1},
                        {"Command4(5)", 1},
                        {"Frame2", 1},
                        {"Label1(3)", 1},
                        {"Label1(4)", 1},
                        {"Label1(5)", 1}}},
        PropertyChange{"ButtonCaption", [](Form1& f) { f.Command1.Caption = "LANCIO 9"; }, {{"Command1", 1}}},
        PropertyChange{"ButtonEnabled", [](Form1& f) { f.Command6.Enabled = false; }, {{"Command6", 1}}},
        PropertyChange{
            "ButtonBackColor", [](Form1& f) { f.Command4[2].BackColor = colour::LightGrey; }, {{"Command4(2)", 1}}},
        PropertyChange{
            "ButtonPicture", [](Form1& f) { f.Command4[0].Picture = Image::TwoDice6; }, {{"Command4(0)", 1}}},
        PropertyChange{"ButtonPointer", [](Form1& f) { f.Command4[5].MousePointer = DefaultPointer; }, {}},
        PropertyChange{"ButtonToolTip", [](Form1& f) { f.Command4[1].ToolTipText = "DADI"; }, {}},
        PropertyChange{"DiePicture", [](Form1& f) { f.Pict[1].Picture = f.Picture2[5].Picture; }, {{"Pict(1)", 1}}},
        PropertyChange{"DieBackColor", [](Form1& f) { f.Pict[3].BackColor = colour::Yellow; }, {{"Pict(3)", 1}}},
        PropertyChange{"DieVisible", [](Form1& f) { f.Pict[2].Visible = false; }, {{"Frame3", 1}, {"Label4", 1}}},
        PropertyChange{"FrameBackColor", [](Form1& f) { f.Frame7.BackColor = colour::Cyan; }, {{"Frame7", 1}}},
        PropertyChange{"OptionValue",
                       [](Form1& f) {
                           f.Option2[0].Value = false;
                           f.Option2[1].Value = true;
                       },
                       {{"Option2(0)", 1}, {"Option2(1)", 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- The check itself: a widget that misses its repaint is seen ----

// Swallows the next paint event of one widget, as a widget that misses its repaint would; later
// ones, a fresh drawing's included, pass.
class MissedPaint : public QObject {
public:
    explicit MissedPaint(QWidget& widget) { widget.installEventFilter(this); }
    bool missed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || missed)
            return false;
        missed = true;
        return true;
    }
};

struct Missed {
    const char* what;
    const char* widget;
    std::function<void(Form1&)> change;
};

void PrintTo(const Missed& m, std::ostream* os) { *os << m.what; }

class MissedRepaint : public WindowTest, public ::testing::WithParamInterface<Missed> {
protected:
    MissedRepaint()
    {
        play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "tick"});
        shot();
    }
};

TEST_P(MissedRepaint, IsSeenUntilTheWidgetPaints)
{
    auto* widget = view.findChild<QWidget*>(GetParam().widget);
    ASSERT_NE(widget, nullptr) << GetParam().widget;
    ASSERT_TRUE(holdsWhatItDraws());
    MissedPaint filter(*widget);
    GetParam().change(form);
    play({"tick"});
    const ::testing::AssertionResult held = holdsWhatItDraws();
    EXPECT_TRUE(filter.missed);
    ASSERT_FALSE(held);
    EXPECT_NE(std::string(held.message()).find(std::string(" in ") + GetParam().widget + " "), std::string::npos)
        << held.message();
    widget->update();
    EXPECT_TRUE(holdsWhatItDraws());
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, MissedRepaint,
    ::testing::Values(Missed{"Label", "Label2", [](Form1& f) { f.Label2.Caption = "9"; }},
                      Missed{"Button", "Command1", [](Form1& f) { f.Command1.Caption = "LANCIO 9"; }},
                      Missed{"Die", "Pict(1)", [](Form1& f) { f.Pict[1].Picture = f.Picture2[5].Picture; }}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- A shot without the window's pixels ----

// When the platform does not hand the pixels back, `shot` fails as an unwritable file does and
// writes nothing: never a fresh drawing in their place.
class ShotWithoutPixels : public WindowTest {};

TEST_F(ShotWithoutPixels, FailsAndWritesNothing)
{
    ScriptRunner blind(view, form, random, stdout, [](QWidget&) { return QImage(); });
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "no-pixels.png";
    std::string error;
    EXPECT_EQ(blind.runLine("shot " + file.string(), error), ScriptRunner::WriteError);
    EXPECT_EQ(error, "cannot read back the window's pixels for '" + file.string() + "'");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The same line with the window's pixels writes the file.
    EXPECT_EQ(runner.runLine("shot " + file.string(), error), ScriptRunner::Finished) << error;
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace quorbin::test
