// What an assistive technology finds in the window and what its actions do: controls are named by
// their own texts, only what is seen is showing, every action goes the mouse's way, numbers are read
// with their row, the sliders are sliders whose keys and values press exactly where the mouse would.
#include "windowfixture.h"

#include "reach.h"
#include "sliderscale.h"

#include <QAccessible>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace quorbin::test {
namespace {

class Accessibility : public WindowTest {
protected:
    QAccessibleInterface* accessible(const char* control) const
    {
        return QAccessible::queryAccessibleInterface(view.widget(control));
    }
    std::string name(const char* control) const { return accessible(control)->text(QAccessible::Name).toStdString(); }
    // Shown to a client: AT-SPI's "showing" is neither invisible nor offscreen.
    bool showing(QAccessibleInterface* a) const { return !a->state().invisible && !a->state().offscreen; }
    bool showing(const char* control) const { return showing(accessible(control)); }
    QStringList actions(const char* control) const { return accessible(control)->actionInterface()->actionNames(); }
    void act(const char* control, const QString& action) { accessible(control)->actionInterface()->doAction(action); }

    // Every showing object of the tree under `root` called `wanted`.
    int countShowing(QAccessibleInterface* root, const QString& wanted) const
    {
        int n = showing(root) && root->text(QAccessible::Name) == wanted ? 1 : 0;
        for (int k = 0; k < root->childCount(); ++k)
            n += countShowing(root->child(k), wanted);
        return n;
    }
    QAccessibleInterface* window() { return QAccessible::queryAccessibleInterface(&view); }
};

TEST_F(Accessibility, WindowIsAFrameNamedByItsTitle)
{
    EXPECT_EQ(window()->role(), QAccessible::Window);
    EXPECT_EQ(window()->text(QAccessible::Name), "QUORBIN - DADI PER UN GIOCATORE");
}

// The keys that press a control, from the table of keys, in the desktop's spelling.
TEST_F(Accessibility, KeyBindingsAreTheKeysThatPress)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"Command3(0)", {"space", "Return"}},
        {"Option1(0)", {"space"}},
        {"Label8", {}},
    };
    for (const auto& [control, keys] : cases) {
        QAccessibleActionInterface* a = accessible(control)->actionInterface();
        const QStringList names = a->actionNames();
        ASSERT_FALSE(names.isEmpty()) << control;
        EXPECT_EQ(a->keyBindingsForAction(names.front()), keys) << control;
    }
    act("Command3(0)", QAccessibleActionInterface::pressAction());
    QAccessibleActionInterface* die = accessible("Pict(0)")->actionInterface();
    EXPECT_EQ(die->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"space"});
    EXPECT_EQ(die->keyBindingsForAction(QAccessibleActionInterface::setFocusAction()), QStringList{});
}

// Each container lists its controls as the core's reading order has them, a slider's fill left to
// its slider.
TEST_F(Accessibility, ChildrenInTheCoresReadingOrder)
{
    const std::pair<QAccessibleInterface*, std::vector<std::string>> cases[] = {
        {window(), {"Frame4", "Frame3", "Frame1", "Frame8", "Frame7", "Frame2"}},
        {accessible("Frame5(0)"), {"Command3(0)", "Label24", "Label8"}},
        {accessible("Frame3"), {"Label4", "Pict(0)", "Pict(1)", "Pict(2)", "Pict(3)", "Pict(4)"}},
    };
    for (const auto& [container, expected] : cases) {
        std::vector<std::string> names;
        for (int k = 0; k < container->childCount(); ++k) {
            names.push_back(container->child(k)->object()->objectName().toStdString());
            EXPECT_EQ(container->indexOfChild(container->child(k)), k);
        }
        EXPECT_EQ(names, expected);
    }
}

// Each control is named by its own text, and the options say which one is chosen.
TEST_F(Accessibility, ControlsAreNamedByTheWindowsOwnTexts)
{
    EXPECT_EQ(name("Command3(0)"), "ENTRA");
    EXPECT_EQ(name("Option1(0)"), "PUNTEGGIO DA BATTERE");
    EXPECT_EQ(accessible("Option1(0)")->role(), QAccessible::RadioButton);
    EXPECT_TRUE(accessible("Option1(0)")->state().checked);
    EXPECT_FALSE(accessible("Option1(1)")->state().checked);
    EXPECT_EQ(name("Command1"), "LANCIO 0");
    EXPECT_EQ(name("Command4(0)"), "DADI UGUALI 1");
    EXPECT_EQ(name("Command4(7)"), "SCALA GRANDE");
    EXPECT_EQ(name("Command4(11)"), "QUORBIN");
    EXPECT_EQ(name("Label5"), "TURNO");
}

// The start screen covers the game, and of the two panels at one place only the front one shows.
TEST_F(Accessibility, OnlyWhatIsSeenIsShowing)
{
    const char* covered[] = {"Command1",    "Command5", "Command6",    "Option2(0)",   "Option2(1)",
                             "Pict(0)",     "Pict(4)",  "Command4(0)", "Command4(12)", "Label1(0)",
                             "Label7",      "Label12",  "Label13",     "Frame2",       "Frame3",
                             "Command3(1)", "Label17",  "Label23",     "Frame5(1)"};
    for (const char* control : covered) {
        EXPECT_FALSE(showing(control)) << control;
        EXPECT_TRUE(actions(control).isEmpty()) << control;
    }
    for (const char* control : {"Option1(0)", "Option1(1)", "Command3(0)", "Label8", "Label24", "Frame4"})
        EXPECT_TRUE(showing(control)) << control;
    EXPECT_EQ(countShowing(window(), "ENTRA"), 1);
    EXPECT_FALSE(showing("Label4")); // the hidden hint

    play({"click Command3(0)"});
    for (const char* control : {"Command1", "Pict(0)", "Command4(12)", "Label7", "Option2(1)"})
        EXPECT_TRUE(showing(control)) << control;
    EXPECT_FALSE(showing("Command3(0)"));
    EXPECT_EQ(countShowing(window(), "ENTRA"), 0);

    play({"click Command6"});
    EXPECT_FALSE(showing("Command1"));
    EXPECT_EQ(countShowing(window(), "ENTRA"), 1);
}

// "Toggle" is the mouse's click: the model chooses, the panel follows, the Tab stop is the choice.
TEST_F(Accessibility, ToggleOnAnOptionIsItsClick)
{
    ASSERT_TRUE(actions("Option1(1)").contains(QAccessibleActionInterface::toggleAction()));
    act("Option1(1)", QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(deliveries.back(), Delivery(Source::Option1, EventType::Click, 1));
    EXPECT_TRUE(form.Option1[1].Value);
    EXPECT_TRUE(accessible("Option1(1)")->state().checked);
    EXPECT_FALSE(accessible("Option1(0)")->state().checked);
    EXPECT_FALSE(form.Frame5[0].Visible);
    EXPECT_TRUE(showing("Label23"));
    // The pair's one Tab stop is the chosen button.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    std::set<QString> visited;
    for (int n = 0; n < 6; ++n) {
        QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        visited.insert(QApplication::focusWidget()->objectName());
    }
    EXPECT_TRUE(visited.count("Option1(1)"));
    EXPECT_FALSE(visited.count("Option1(0)"));
    act("Command3(1)", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.Label22.Caption, " COMPUTER");

    act("Option2(1)", QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(deliveries.back(), Delivery(Source::Option2, EventType::Click, 1));
    EXPECT_TRUE(form.Option2[1].Value);
    EXPECT_TRUE(accessible("Option2(1)")->state().checked);
    play({"rand 0.1 0.2 0.3 0.4 0.5"});
    act("Command1", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.Pict[0].Picture, Image::NumberFace1); // the dice show numbers
}

// A path to an event for each way in, tried on a covered control: "LANCIO 0" under the start
// screen, and the "ENTRA" of the panel behind the other. None reaches it. The mouse row gives
// the press to the covered widget itself, as no pointer could; the driver's click goes where
// the pointer is, to whatever lies in front.
enum class Path : std::uint8_t { Mouse, Keyboard, AccessibleAction, Driver, Core };
constexpr std::array<const char*, 5> PathNames = {"Mouse", "Keyboard", "AccessibleAction", "Driver", "Core"};

struct CoveredCase {
    Path path;
    const char* control;
    Source source;
    int index;
};

void PrintTo(const CoveredCase& c, std::ostream* out) { *out << PathNames[std::size_t(c.path)] << " on " << c.control; }

class Covered : public Accessibility, public ::testing::WithParamInterface<CoveredCase> {};

TEST_P(Covered, ReachesNothing)
{
    const CoveredCase c = GetParam();
    play({"rand 0.1 0.2 0.3 0.4 0.5"});
    QWidget* covered = view.widget(c.control);
    switch (c.path) {
    case Path::Mouse: QTest::mouseClick(covered, Qt::LeftButton); break;
    case Path::Keyboard:
        EXPECT_EQ(covered->focusPolicy(), Qt::NoFocus);
        for (int n = 0; n < 10; ++n) {
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), covered);
        }
        break;
    case Path::AccessibleAction:
        EXPECT_TRUE(actions(c.control).isEmpty());
        act(c.control, QAccessibleActionInterface::pressAction());
        break;
    case Path::Driver: play({(std::string("click ") + c.control).c_str()}); break;
    case Path::Core: EXPECT_FALSE(form.deliver(c.source, EventType::Click, c.index)); break;
    }
    EXPECT_TRUE(std::none_of(deliveries.begin(), deliveries.end(), [&](const Delivery& d) {
        return std::get<0>(d) == c.source && std::get<2>(d) == c.index;
    }));
    if (c.source == Source::Command1) {
        EXPECT_EQ(form.C2, 0);
        EXPECT_EQ(random.drawn(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Covered,
                         ::testing::Values(CoveredCase{Path::Mouse, "Command1", Source::Command1, 0},
                                           CoveredCase{Path::Keyboard, "Command1", Source::Command1, 0},
                                           CoveredCase{Path::AccessibleAction, "Command1", Source::Command1, 0},
                                           CoveredCase{Path::Driver, "Command1", Source::Command1, 0},
                                           CoveredCase{Path::Core, "Command1", Source::Command1, 0},
                                           CoveredCase{Path::Mouse, "Command3(1)", Source::Command3, 1},
                                           CoveredCase{Path::Keyboard, "Command3(1)", Source::Command3, 1},
                                           CoveredCase{Path::AccessibleAction, "Command3(1)", Source::Command3, 1},
                                           CoveredCase{Path::Driver, "Command3(1)", Source::Command3, 1},
                                           CoveredCase{Path::Core, "Command3(1)", Source::Command3, 1}),
                         [](const auto& info) {
                             return PathNames[std::size_t(info.param.path)] + ("_" + testNameOf(info.param.control));
                         });

// A die's press is its click, a mark shows as checked, and its name says which die it is.
TEST_F(Accessibility, DiceArePressedAsClicked)
{
    act("Command3(0)", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(name("Pict(0)"), "DADO 1: non lanciato");
    play({"rand 0.1 0.2 0.3 0.4 0.99"});
    act("Command1", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.C2, 1);
    EXPECT_EQ(name("Pict(4)"), "DADO 5: 6");
    act("Pict(2)", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(deliveries.back(), Delivery(Source::Pict, EventType::Click, 2));
    EXPECT_TRUE(accessible("Pict(2)")->state().checked);
    EXPECT_EQ(accessible("Pict(2)")->role(), QAccessible::CheckBox);
}

// A die's name follows its face through the turn, in either style, and its mark shows as checked.
TEST_F(Accessibility, DiceSayTheirFaceAndTheirMark)
{
    play({"click Command3(0)"});
    EXPECT_EQ(name("Pict(0)"), "DADO 1: non lanciato");
    play({"rand 0 0.2 0.4 0.6 0.99", "click Command1", "click Pict(1)"});
    EXPECT_EQ(name("Pict(0)"), "DADO 1: 1");
    EXPECT_EQ(name("Pict(4)"), "DADO 5: 6");
    EXPECT_EQ(accessible("Pict(1)")->role(), QAccessible::CheckBox);
    EXPECT_TRUE(accessible("Pict(1)")->state().checked);
    EXPECT_FALSE(accessible("Pict(0)")->state().checked);
    play({"click Option2(1)"});
    EXPECT_EQ(name("Pict(2)"), "DADO 3: 3");
    play({"click Command4(0)"}); // scoring clears the dice for the next turn
    EXPECT_EQ(name("Pict(2)"), "DADO 3: non lanciato");
}

// Every number on the screen is in the name of its label, with its row.
TEST_F(Accessibility, NumbersAreReadWithTheirRow)
{
    act("Command3(0)", QAccessibleActionInterface::pressAction());
    play({"rand 0.9 0.9 0.9 0.9 0.9"});
    act("Command1", QAccessibleActionInterface::pressAction());
    act("Command4(12)", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(name("Label1(12)"), "CHARGE: 30");
    EXPECT_EQ(name("Label7"), "GIOCATORE: 30");
    EXPECT_EQ(name("Label12"), "TRAGUARDO: 267");
    EXPECT_EQ(name("Label2"), "TURNO: 1");
    EXPECT_EQ(name("Label13"), "VINTE: 0");
    EXPECT_EQ(name("Label14"), "PERSE: 0");
    EXPECT_EQ(name("Label1(0)"), ""); // still empty
}

TEST_F(Accessibility, ValueLabelsCarryTheCaptionOfTheirRow)
{
    play({"click Command3(0)", "rand 0 0 0 0.2 0.5", "click Command1", "click Command4(0)"});
    // The number is in the name, which is what an AT-SPI client receives from Qt; an empty
    // cell, drawn blank beside its row's caption, has no name, so that a review of the screen
    // says the row once.
    const std::pair<const char*, const char*> rows[] = {
        {"Label2", "TURNO: 1"},
        {"Label7", "GIOCATORE: 3"},
        {"Label12", "TRAGUARDO: 267"},
        {"Label1(13)", "BONUS: NO"},
        {"Label111", "TOTALE BONUS: 3"},
        {"Label13", "VINTE: 0"},
        {"Label1(0)", "DADI UGUALI 1: 3"},
        {"Label1(12)", ""},
    };
    for (const auto& [label, row] : rows)
        EXPECT_EQ(name(label), row) << label;
    EXPECT_EQ(accessible("Label1(0)")->text(QAccessible::Value), "3");
    EXPECT_EQ(accessible("Label2")->text(QAccessible::Value), "1");
    EXPECT_EQ(accessible("Label12")->text(QAccessible::Value), "267");
}

// A value label's text is its number alone, where it is drawn, so that a reader of the screen's
// texts says the row once and then the number; an empty cell has no text.
TEST_F(Accessibility, ValueLabelsTextIsTheNumberAsDrawn)
{
    play({"click Command3(0)"});
    for (const auto& [label, text] :
         {std::pair{"Label2", "0"}, {"Label12", "267"}, {"Label1(13)", "NO"}, {"Label1(12)", ""}}) {
        QAccessibleTextInterface* t = accessible(label)->textInterface();
        ASSERT_NE(t, nullptr) << label;
        EXPECT_EQ(t->text(0, t->characterCount()), text) << label;
        const QRect at = view.widget(label)->rect().translated(view.widget(label)->mapToGlobal(QPoint()));
        for (int n = 0; n < t->characterCount(); ++n)
            EXPECT_TRUE(at.contains(t->characterRect(n))) << label << " " << n;
    }
    EXPECT_EQ(accessible("Label5")->textInterface(), nullptr); // a caption is read by its name
}

// A value's text lies on the line of its row's caption, as high as it, whatever the ink of its
// digits: a review of the screen that sorts texts into lines keeps the two together.
TEST_F(Accessibility, AValuesTextLiesOnTheLineOfItsRow)
{
    play({"click Command3(0)", "rand 0 0 0 0 0", "click Command1", "click Command4(11)", // QUORBIN: 50
          "rand 0 0 0 0 0", "click Command1", "click Command4(0)"});                     // DADI UGUALI 1: 5
    for (const auto& [label, row] : {std::pair{"Label1(11)", "Command4(11)"}, {"Label1(0)", "Command4(0)"}}) {
        QAccessibleTextInterface* t = accessible(label)->textInterface();
        ASSERT_NE(t, nullptr) << label;
        ASSERT_GT(t->characterCount(), 0) << label;
        const QWidget* caption = view.widget(row);
        const QRect line = caption->rect().translated(caption->mapToGlobal(QPoint()));
        for (int n = 0; n < t->characterCount(); ++n) {
            EXPECT_EQ(t->characterRect(n).top(), line.top()) << label << " " << n;
            EXPECT_EQ(t->characterRect(n).height(), line.height()) << label << " " << n;
        }
    }
}

// A die is checked while it is drawn marked: a mark left from a game ended by EXIT lies under the
// blank die of the next game, which hides it.
TEST_F(Accessibility, ADieIsCheckedOnlyWhileDrawnMarked)
{
    play({"click Command3(0)", "rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "click Pict(2)"});
    EXPECT_TRUE(accessible("Pict(2)")->state().checked);
    play({"click Command6", "click Command3(0)"});
    EXPECT_EQ(form.Pict[2].BackColor, colour::Yellow);
    EXPECT_EQ(name("Pict(2)"), "DADO 3: non lanciato");
    EXPECT_FALSE(accessible("Pict(2)")->state().checked);
    const QWidget* die = view.widget("Pict(2)");
    EXPECT_NE(drawnAfresh().pixelColor(die->geometry().center() + die->parentWidget()->pos()), QColor(Qt::yellow));
}

// A value beyond an end of the range goes to that end; a NaN moves nothing.
TEST_F(Accessibility, SliderValuesBeyondTheRangeGoToItsEnds)
{
    const SliderRange range = sliderRange(view.controls(), findControl(view.controls(), "Label8"));
    const int top = range.maximum, bottom = range.minimum;
    const double huge = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] = {{huge, top},         {-huge, bottom},     {1e300, top},
                                            {-1e300, bottom},    {2147483648.0, top}, {-2147483649.0, bottom},
                                            {4294967596.0, top}, {std::nan(""), top}};
    QAccessibleValueInterface* value = accessible("Label8")->valueInterface();
    for (const auto& [wanted, read] : cases) {
        value->setCurrentValue(wanted);
        EXPECT_EQ(value->currentValue().toInt(), read) << wanted;
    }
}

// The fill in front of the track is the slider's; the slider is one object, named by its caption.
TEST_F(Accessibility, SlidersAreSlidersInTheGamesUnits)
{
    const std::vector<ControlEntry>& table = view.controls();
    const int track = findControl(table, "Label8"), strengthTrack = findControl(table, "Label17");
    const int fill = form.Label9.Width;
    QAccessibleInterface* target = accessible("Label8");
    ASSERT_EQ(target->role(), QAccessible::Slider);
    EXPECT_EQ(name("Label8"), "PUNTI PER VINCERE");
    QAccessibleValueInterface* value = target->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), sliderValue(table, track));
    EXPECT_EQ(value->minimumValue().toInt(), sliderRange(table, track).minimum);
    EXPECT_EQ(value->maximumValue().toInt(), sliderRange(table, track).maximum);
    EXPECT_EQ(target->childCount(), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.widget("Label9"))->parent()->object(), view.widget("Label8"));

    act("Option1(1)", QAccessibleActionInterface::toggleAction());
    QAccessibleInterface* strength = accessible("Label17");
    EXPECT_EQ(name("Label17"), "FORZA AVVERSARIO");
    EXPECT_EQ(strength->valueInterface()->currentValue().toInt(), sliderValue(table, strengthTrack));
    EXPECT_EQ(strength->valueInterface()->minimumValue().toInt(), sliderRange(table, strengthTrack).minimum);
    EXPECT_EQ(strength->valueInterface()->maximumValue().toInt(), sliderRange(table, strengthTrack).maximum);
    EXPECT_FALSE(showing("Label8"));
    // Covered, it has no value to set, nor the Increase and Decrease that Qt offers for a value.
    EXPECT_EQ(target->valueInterface(), nullptr);
    EXPECT_EQ(target->actionInterface()->actionNames(), QStringList());
    EXPECT_EQ(form.Label9.Width, fill);
}

// Setting a value presses where the mouse would for it: the first whole pixel that gives it, on
// the fill where the fill lies, else on the track; the game then reads exactly that value.
// The value set is taken from the slider's own figures: its value at the start, or an end of its
// range, and an offset in points from there.
struct ValueCase {
    const char* name;
    const char* track;
    enum From : std::uint8_t { Start, Lowest, Highest } from;
    int offset;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class SliderValue : public Accessibility, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValue, PressesTheMousesPixel)
{
    const ValueCase c = GetParam();
    const bool strength = std::string_view(c.track) == "Label17";
    if (strength)
        act("Option1(1)", QAccessibleActionInterface::toggleAction());
    const std::vector<ControlEntry>& table = view.controls();
    const int track = findControl(table, c.track);
    const SliderRange range = sliderRange(table, track);
    const int from = c.from == ValueCase::Start    ? sliderValue(table, track)
                     : c.from == ValueCase::Lowest ? range.minimum
                                                   : range.maximum;
    const int read = std::clamp(from + c.offset, range.minimum, range.maximum); // kept within the range
    const float x = float(sliderPixel(table, track, read) * TwipsPerPixel);
    const Label& fill = strength ? form.Label18 : form.Label9;
    const std::optional<Source> trackSource = table[track].source;
    if (!trackSource) {
        FAIL() << c.track << " has no source";
    }
    const Source pressed = x < fill.Width ? (strength ? Source::Label18 : Source::Label9) : *trackSource;

    const auto before = deliveries.size();
    accessible(c.track)->valueInterface()->setCurrentValue(from + c.offset);
    ASSERT_EQ(deliveries.size(), before + 1);
    EXPECT_EQ(deliveries.back(), Delivery(pressed, EventType::MouseDown, 0));
    EXPECT_EQ(fill.Width, x);
    EXPECT_EQ(strength ? form.DDD : form.tot2, read);
    EXPECT_EQ(accessible(c.track)->valueInterface()->currentValue().toInt(), read);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, SliderValue,
                         ::testing::Values(ValueCase{"TargetOnTheTrack", "Label8", ValueCase::Start, 33},
                                           ValueCase{"TargetOnTheFill", "Label8", ValueCase::Start, -1},
                                           ValueCase{"TargetLowest", "Label8", ValueCase::Lowest, 0},
                                           ValueCase{"TargetHighest", "Label8", ValueCase::Highest, 0},
                                           ValueCase{"TargetBeyondTheRange", "Label8", ValueCase::Highest, 599},
                                           ValueCase{"StrengthOnTheTrack", "Label17", ValueCase::Start, 1},
                                           ValueCase{"StrengthOnTheFill", "Label17", ValueCase::Start, -1},
                                           ValueCase{"StrengthHighest", "Label17", ValueCase::Highest, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderKeys : public Accessibility {
protected:
    SliderKeys()
    {
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        act("Label8", QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(QApplication::focusWidget(), view.widget("Label8"));
    }
    // One key, and the one press it gave.
    Delivery key(Qt::Key k)
    {
        const auto before = deliveries.size();
        QTest::keyClick(view.windowHandle(), k);
        EXPECT_EQ(deliveries.size(), before + 1);
        return deliveries.back();
    }
};

// Each key is the mouse press at the next value's pixel; a fill of width 0 leaves it to the track.
TEST_F(SliderKeys, StepPageAndEndsPressWhereTheMouseWould)
{
    const int track = findControl(view.controls(), "Label8");
    const SliderRange range = sliderRange(view.controls(), track);
    const int start = sliderValue(view.controls(), track);
    const auto pixelOf = [&](int value) { return float(sliderPixel(view.controls(), track, value) * TwipsPerPixel); };
    EXPECT_EQ(key(Qt::Key_Right), Delivery(Source::Label8, EventType::MouseDown, 0));
    EXPECT_EQ(form.Label9.Width, pixelOf(start + 1));
    EXPECT_EQ(key(Qt::Key_Left), Delivery(Source::Label9, EventType::MouseDown, 0));
    EXPECT_EQ(form.tot2, start);
    EXPECT_EQ(key(Qt::Key_PageUp), Delivery(Source::Label8, EventType::MouseDown, 0));
    EXPECT_EQ(form.tot2, start + range.page);
    EXPECT_EQ(key(Qt::Key_PageDown), Delivery(Source::Label9, EventType::MouseDown, 0));
    EXPECT_EQ(form.tot2, start);
    EXPECT_EQ(key(Qt::Key_Home), Delivery(Source::Label9, EventType::MouseDown, 0));
    EXPECT_EQ(form.Label9.Width, 0);
    EXPECT_EQ(key(Qt::Key_Right), Delivery(Source::Label8, EventType::MouseDown, 0)); // the fill is 0 wide
    EXPECT_EQ(form.Label9.Width, pixelOf(range.minimum + 1));
    EXPECT_EQ(key(Qt::Key_End), Delivery(Source::Label8, EventType::MouseDown, 0));
    EXPECT_EQ(form.tot2, range.maximum);
    const auto before = deliveries.size();
    QTest::keyClick(view.windowHandle(), Qt::Key_Right); // already at the end: no press
    EXPECT_EQ(deliveries.size(), before);
    act("Command3(0)", QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.Label12.Caption, std::to_string(range.maximum));
}

// The same presses as the mouse's: a key and the driver's press at that pixel leave one state.
TEST_F(SliderKeys, KeyAndMouseLeaveTheSameState)
{
    QTest::keyClick(view.windowHandle(), Qt::Key_PageUp);
    const std::string byKey = state();
    QueueRandom otherRandom;
    Form1 other{otherRandom};
    FormView otherView{other};
    otherView.setHintTimerEnabled(false);
    otherView.load();
    otherView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherView));
    ScriptRunner otherRunner{otherView, other, otherRandom, stdout};
    std::string error;
    const int track = findControl(other.controls(), "Label8");
    const int start = sliderValue(other.controls(), track);
    const int pixel = sliderPixel(other.controls(), track, start + sliderRange(other.controls(), track).page);
    ASSERT_EQ(otherRunner.runLine("press Label8 " + std::to_string(pixel), error), ScriptRunner::Finished) << error;
    EXPECT_EQ(stateLine(other, otherView.controls()), byKey);
}

// The focus ring stands out on the dark red of the face style's buttons and on the yellow fill.
TEST_F(Accessibility, FocusRingIsSeenOnEveryBackground)
{
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    act("Command3(0)", QAccessibleActionInterface::pressAction());
    for (const char* control : {"Option2(0)", "Pict(0)", "Command1"}) {
        QWidget* w = view.widget(control);
        const QImage before = w->grab().toImage();
        QTest::keyClick(view.windowHandle(), Qt::Key_Tab); // the focus shows once the keyboard moved it
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage after = w->grab().toImage();
        // Pixels of the ring far in brightness from what lay there: black dots on dark red are not.
        int contrasting = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x)
                contrasting += std::abs(qGray(after.pixel(x, y)) - qGray(before.pixel(x, y))) >= 100;
        }
        EXPECT_GT(contrasting, 60) << control;
    }
}

// The core's rule of reach is the window's own hit test: at every pixel, in every screen of a
// game, the control in front by the table is the widget Qt finds there, and what the tree calls
// seen is what the keyboard reaches.
class ReachRule : public WindowTest {
protected:
    void expectSameAsTheWidgets(const char* when)
    {
        const auto& table = view.controls();
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                const int front = frontAt(table, x, y);
                const QWidget* widget = view.childAt(x, y);
                ASSERT_EQ(front < 0 ? nullptr : view.widget(front), widget)
                    << when << " at " << x << "," << y << ": the table has "
                    << (front < 0 ? "the window" : table[std::size_t(front)].name);
            }
        }
        // Qt itself takes Tab from the unchecked button of an option pair, so the pair is one stop.
        for (int n = 0; n < int(table.size()); ++n) {
            const ControlEntry& entry = table[std::size_t(n)];
            if (entry.keySlot >= 0 && (entry.role != AccessibleRole::RadioButton || !isSeen(table, n))) {
                EXPECT_EQ(view.widget(n)->focusPolicy() != Qt::NoFocus, isSeen(table, n)) << when << ": " << entry.name;
            }
        }
    }
};

TEST_F(ReachRule, TableAndWidgetsAgreeInEveryScreen)
{
    expectSameAsTheWidgets("start screen");
    play({"press Label8 0"});
    expectSameAsTheWidgets("target fill 0 wide");
    play({"click Option1(1)", "press Label17 150"});
    expectSameAsTheWidgets("computer panel");
    play({"click Command3(1)"});
    expectSameAsTheWidgets("game");
    play({"rand 0.1 0.2 0.3 0.4 0.5", "click Command1", "tick"});
    expectSameAsTheWidgets("hint shown");
    play({"click Command6"});
    expectSameAsTheWidgets("after EXIT");
}

} // namespace
} // namespace quorbin::test
