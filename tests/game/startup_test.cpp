// Start-up, the event entry's own control behaviour, the hint timer and the random source.
#include "gamefixture.h"

#include "controltable.h"

#include <array>
#include <set>
#include <string>

namespace quorbin::test {
namespace {

using StartUp = GameTest;

// No event is raised in the body: the fixture has already delivered Load. A bare Form1 still shows
// "LANCIO" with no number, so the 0 in the caption is itself a sign that Load ran.
TEST_F(StartUp, LoadShowsAClearSheetAndAFreshTurn)
{
    EXPECT_EQ(form.Command1.Caption, "LANCIO 0");
    EXPECT_TRUE(form.Command1.Enabled);
    EXPECT_EQ(form.Label2.Caption, "0");
    EXPECT_EQ(form.Label7.Caption, "0");
    EXPECT_EQ(form.Label111.Caption, "0");
    EXPECT_EQ(form.Label12.Caption, "");
    EXPECT_EQ(form.Label13.Caption, "");
    EXPECT_EQ(form.Label14.Caption, "");
    // Element 13 lies past the thirteen category rows 0 to 12. It is a summary label titled by
    // Label3, and it starts with a word instead of a number.
    EXPECT_EQ(form.Label1[13].Caption, "NO");
    for (const auto& category : form.Command4)
        EXPECT_EQ(category.MousePointer, DefaultPointer);
    for (const auto& die : form.Pict) {
        EXPECT_EQ(die.Picture, Image::BlankDie);
        EXPECT_EQ(die.BackColor, colour::White);
        EXPECT_EQ(die.MousePointer, CustomPointer);
    }
    EXPECT_EQ(form.i, 14);
    EXPECT_EQ(form.tot2, 0);
    EXPECT_EQ(form.DDD, 0);
}

// Both settings panels are visible at once here, so Visible alone does not tell which one takes a
// press. The one in front does, and that is the target's.
TEST_F(StartUp, StartScreenCoversTheWindowWithTheTargetPanelChosen)
{
    EXPECT_TRUE(form.Frame4.Visible);
    EXPECT_TRUE(form.Frame5[0].Visible);
    EXPECT_TRUE(form.Frame5[1].Visible);
    EXPECT_TRUE(form.Option1[0].Value);
    EXPECT_FALSE(form.Option1[1].Value);
    EXPECT_TRUE(form.Option2[0].Value);
    // A width of 1005 twips is 67 pixels at 15 twips each. The target counts one point a pixel
    // from 200, giving 267; the strength counts one per 100 twips from 30, giving 40.
    EXPECT_EQ(form.Label9.Width, 1005);
    EXPECT_EQ(form.Label18.Width, 1005);
    EXPECT_EQ(form.Frame3.BackColor, colour::Orange);
    EXPECT_EQ(form.Timer1.Interval, 1);
    EXPECT_TRUE(form.Timer1.Enabled);
    EXPECT_FALSE(form.Label4.Visible);
}

// The form is built without Load, so the table has to be complete as soon as the constructor
// returns.
TEST(ControlTable, NamesEveryControlOnceWithItsEvent)
{
    QueueRandom random;
    Form1 form(random);
    const auto& list = form.controls();
    std::set<std::string> names;
    for (const auto& entry : list)
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    EXPECT_EQ(list.size(), 71u);
    const int label1 = findControl(list, "Label1(13)");
    ASSERT_GE(label1, 0);
    // A parent is an index into this same list, not a pointer, so reordering the table means
    // renumbering parents.
    EXPECT_EQ(list[list[label1].parent].name, "Frame8");
    EXPECT_EQ(std::get<Label*>(list[label1].control), &form.Label1[13]);
    const int category = findControl(list, "Command4(7)");
    ASSERT_GE(category, 0);
    EXPECT_EQ(list[category].source, Source::Command4);
    EXPECT_EQ(list[category].index, 7);
    // A name that is not in the table gives -1. Command4 has members 0 to 12, so 13 is the first
    // index past its end.
    EXPECT_EQ(findControl(list, "Command4(13)"), -1);
    EXPECT_EQ(findControl(list, "Picture1(0)"), -1);
}

TEST(ControlTable, KeyboardSlotsFollowTheReadingOrder)
{
    QueueRandom random;
    Form1 form(random);
    const auto& table = form.controls();
    std::vector<std::string> order;
    for (const auto& entry : table) {
        // A negative slot marks a control that the keyboard does not reach.
        if (entry.keySlot < 0)
            continue;
        EXPECT_TRUE(entry.source.has_value()) << entry.name;
        // Slots need not rise in table order, so the list grows to fit the slot at hand. A number
        // that no control uses leaves a hole, which the comparison at the end catches.
        if (order.size() <= std::size_t(entry.keySlot))
            order.resize(std::size_t(entry.keySlot) + 1);
        // Two controls with the same slot fail here, before the second name overwrites the first.
        EXPECT_EQ(order[std::size_t(entry.keySlot)], "") << entry.name;
        order[std::size_t(entry.keySlot)] = entry.name;
    }
    // Each panel's button, then its slider below it.
    std::vector<std::string> expected = {"Option1(0)", "Option1(1)", "Command3(0)", "Label8", "Command3(1)", "Label17"};
    for (int k = 0; k < 5; ++k)
        expected.push_back("Pict(" + std::to_string(k) + ")");
    expected.insert(expected.end(), {"Command1", "Command5", "Command6", "Option2(0)", "Option2(1)"});
    // The categories come last and take slots 16 to 28: six start screen controls, five dice and
    // five further controls go before them.
    for (int k = 0; k < 13; ++k)
        expected.push_back("Command4(" + std::to_string(k) + ")");
    EXPECT_EQ(order, expected);
}

// Each control's contents follow it in one run, which ends where the next control of its own
// container or of an outer one begins.
TEST(ControlTable, ContentsFollowTheirContainerInOneRun)
{
    QueueRandom random;
    Form1 form(random);
    const auto& table = form.controls();
    // Each pair of an entry and a later one is checked in both directions: what lies before end
    // must be inside, and what lies at or after it must not. An end that is too short or too long
    // therefore fails.
    for (int n = 0; n < int(table.size()); ++n) {
        const ControlEntry& entry = table[std::size_t(n)];
        for (int m = n + 1; m < int(table.size()); ++m) {
            bool inside = false;
            // Climbing the parents up to the top level, where the index is negative, also finds
            // contents nested several containers deep.
            for (int p = table[std::size_t(m)].parent; p >= 0; p = table[std::size_t(p)].parent)
                inside = inside || p == n;
            EXPECT_EQ(inside, m < entry.end) << table[std::size_t(m)].name << " and " << entry.name;
        }
    }
    // end is exclusive: it is the index of the first entry that is no longer inside.
    EXPECT_EQ(table[std::size_t(findControl(table, "Frame5(0)"))].end, findControl(table, "Frame5(1)"));
    EXPECT_EQ(table.back().end, int(table.size()));
}

// A slider is its track, with the fill in front of it and the caption above it in its panel.
TEST(ControlTable, SlidersAreTracksWithTheirFillAndCaption)
{
    QueueRandom random;
    Form1 form(random);
    const auto& table = form.controls();
    std::set<std::tuple<std::string, std::string, std::string>> sliders;
    for (const auto& entry : table) {
        if (entry.role != AccessibleRole::Slider)
            continue;
        const ControlEntry& fill = table[std::size_t(entry.fill)];
        const ControlEntry& caption = table[std::size_t(entry.caption)];
        EXPECT_EQ(fill.role, AccessibleRole::Indicator);
        // Subtracting the start of the table gives the entry's own index, which works only because
        // the loop variable is a reference into it. A lower index lies further to the front.
        EXPECT_LT(entry.fill, int(&entry - table.data())) << "the fill lies in front";
        EXPECT_EQ(fill.placement.left, entry.placement.left);
        EXPECT_EQ(caption.parent, entry.parent);
        sliders.emplace(entry.name, fill.name, caption.name);
    }
    // Comparing whole sets also fails on a third slider or a missing one, which the checks inside
    // the loop would not notice.
    EXPECT_EQ(sliders, (std::set<std::tuple<std::string, std::string, std::string>>{
                           {"Label8", "Label9", "Label24"}, {"Label17", "Label18", "Label23"}}));
}

// Each label that shows a value is named by the caption beside it, in the same container.
TEST(ControlTable, ValueLabelsAreTitledByTheirRow)
{
    QueueRandom random;
    Form1 form(random);
    const auto& table = form.controls();
    std::set<std::pair<std::string, std::string>> titles;
    for (const auto& entry : table) {
        // A negative title means the control has no caption beside it to be named by.
        if (entry.title < 0)
            continue;
        const ControlEntry& title = table[std::size_t(entry.title)];
        EXPECT_EQ(title.parent, entry.parent) << entry.name;
        EXPECT_EQ(title.placement.top, entry.placement.top) << entry.name;
        titles.emplace(entry.name, title.name);
    }
    std::set<std::pair<std::string, std::string>> expected = {
        {"Label2", "Label5"},   {"Label1(13)", "Label3"}, {"Label111", "Label19"}, {"Label7", "Label6"},
        {"Label12", "Label22"}, {"Label13", "Label15"},   {"Label14", "Label16"},
    };
    // In the thirteen category rows the button itself is the caption, so the score in Label1(k) is
    // named by Command4(k).
    for (int k = 0; k < 13; ++k)
        expected.emplace("Label1(" + std::to_string(k) + ")", "Command4(" + std::to_string(k) + ")");
    EXPECT_EQ(titles, expected);
}

TEST(Load, NothingBeforeItAndItRunsOnlyOnce)
{
    QueueRandom random;
    Form1 form(random);
    // Before Load even a valid click on an enabled button is refused, and the caption keeps its
    // constructed text.
    EXPECT_FALSE(form.deliver(Source::Command1, EventType::Click));
    EXPECT_EQ(form.Command1.Caption, "LANCIO");
    EXPECT_TRUE(form.deliver(Source::Form1, EventType::Load));
    // 5 is a marker: it has to survive the second Load, which shows that the refused event left
    // the state alone.
    form.cont = 5;
    EXPECT_FALSE(form.deliver(Source::Form1, EventType::Load));
    EXPECT_EQ(form.cont, 5);
}

using EventEntry = GameTest;

// Each line breaks one rule: the event must be one the control takes, and the index must lie
// within its array. Pict ends at 4 and Command4 at 12, and a single control takes only index 0.
TEST_F(EventEntry, RefusesWrongEventsAndIndices)
{
    EXPECT_FALSE(form.deliver(Source::Command1, EventType::MouseDown));
    EXPECT_FALSE(form.deliver(Source::Label8, EventType::Click));
    EXPECT_FALSE(form.deliver(Source::Pict, EventType::Click, 5));
    EXPECT_FALSE(form.deliver(Source::Command4, EventType::Click, 13));
    EXPECT_FALSE(form.deliver(Source::Command4, EventType::Click, -1));
    EXPECT_FALSE(form.deliver(Source::Command1, EventType::Click, 1));
}

TEST_F(EventEntry, DisabledButtonDeliversNothing)
{
    form.Command1.Enabled = false;
    EXPECT_FALSE(click(Source::Command1));
    EXPECT_EQ(form.C2, 0);
    // A refused throw must not use up random numbers either, or the dice that follow would change.
    EXPECT_EQ(random.drawn(), 0u);
}

TEST_F(EventEntry, HiddenFramesDeliverNothing)
{
    enterTarget();
    ASSERT_FALSE(form.Frame4.Visible);
    const float width = form.Label9.Width;
    // Only the frame around these controls was hidden, so the refusal has to come from looking at
    // the containers as well as at the control.
    EXPECT_FALSE(click(Source::Option1, 1));
    EXPECT_FALSE(form.Option1[1].Value);
    EXPECT_FALSE(click(Source::Command3, 0));
    EXPECT_FALSE(press(Source::Label8, 15));
    EXPECT_EQ(form.Label9.Width, width);

    form.Frame3.Visible = false;
    form.C2 = 1;
    EXPECT_FALSE(click(Source::Pict, 0));
}

TEST_F(EventEntry, HiddenPanelTakesNoEntra)
{
    // Choosing COMPUTER hides the target's panel. Its button is then refused and the start screen
    // stays up until the button of the panel that shows is clicked.
    click(Source::Option1, 1);
    ASSERT_FALSE(form.Frame5[0].Visible);
    EXPECT_FALSE(click(Source::Command3, 0));
    EXPECT_TRUE(form.Frame4.Visible);
    EXPECT_TRUE(click(Source::Command3, 1));
    EXPECT_FALSE(form.Frame4.Visible);
}

// What the start screen covers delivers nothing while it shows: no throw, no mark, no score.
struct CoveredCase {
    Source source;
    int index;
};

// "Pict_4" for a member of an array of controls, "Command1" for a single one.
std::string testNameOf(const CoveredCase& c)
{
    std::string name = sourceName(c.source);
    if (memberCount(c.source) > 1)
        name += "_" + std::to_string(c.index);
    return name;
}

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// without it a failure would show raw bytes.
void PrintTo(const CoveredCase& c, std::ostream* out) { *out << testNameOf(c); }

class CoveredByStartScreen : public GameTest, public ::testing::WithParamInterface<CoveredCase> {};

TEST_P(CoveredByStartScreen, DeliversNothing)
{
    ASSERT_TRUE(form.Frame4.Visible);
    const auto [source, index] = GetParam();
    form.C2 = 1; // a die would take a mark after a throw
    EXPECT_FALSE(click(source, index));
    EXPECT_EQ(form.C2, 1);
    EXPECT_EQ(random.drawn(), 0u);
    EXPECT_EQ(form.Pict[0].BackColor, colour::White);
    EXPECT_TRUE(form.Option2[0].Value);
    // The index belongs to the pressed source but is used on Command4 in each case. This holds
    // while the indices listed stay within 0 to 12.
    EXPECT_TRUE(form.Command4[index].Enabled);
    EXPECT_TRUE(form.Frame4.Visible);
}

// Pict and Command4 are pressed at their first and last members, so both ends of each array are
// covered.
INSTANTIATE_TEST_SUITE_P(EventEntry, CoveredByStartScreen,
                         ::testing::Values(CoveredCase{Source::Command1, 0}, CoveredCase{Source::Pict, 0},
                                           CoveredCase{Source::Pict, 4}, CoveredCase{Source::Option2, 1},
                                           CoveredCase{Source::Command4, 0}, CoveredCase{Source::Command4, 12},
                                           CoveredCase{Source::Command5, 0}, CoveredCase{Source::Command6, 0}),
                         [](const auto& info) { return testNameOf(info.param); });

// The two settings panels lie at one place; the one behind takes nothing while the other shows.
TEST_F(EventEntry, PanelBehindTakesNothing)
{
    ASSERT_TRUE(form.Frame5[0].Visible);
    ASSERT_TRUE(form.Frame5[1].Visible); // both start visible, the target's in front
    const float strength = form.Label18.Width;
    // With the fill 1005 wide, 2000 falls on the free track and 15, in the next line, on the fill.
    // Both points would be good ones if the panel were in front, so its being behind is what
    // refuses them.
    EXPECT_FALSE(press(Source::Label17, 2000));
    EXPECT_FALSE(press(Source::Label18, 15));
    EXPECT_EQ(form.Label18.Width, strength);
    EXPECT_FALSE(click(Source::Command3, 1));
    EXPECT_TRUE(form.Frame4.Visible);
    EXPECT_TRUE(click(Source::Command3, 0));
    EXPECT_FALSE(form.Frame4.Visible);
}

// Where the fill lies, a press is the fill's: the track behind it takes none.
TEST_F(EventEntry, TrackTakesOnlyPressesRightOfTheFill)
{
    const float fill = form.Label9.Width;
    // The fill covers 0 up to but not including its width: at 1005, a press at 990 belongs to the
    // fill and one at 1005 is the track's first.
    EXPECT_FALSE(press(Source::Label8, fill - 15));
    EXPECT_TRUE(press(Source::Label8, fill));
    EXPECT_EQ(form.tot2, targetFromWidth(fill));
    // The strength's slider takes presses only once its panel is in front.
    click(Source::Option1, 1);
    EXPECT_FALSE(press(Source::Label17, 0));
    // The order matters: this press shrinks the fill to nothing, and only then can the track take
    // a press at 0, which it refused one line earlier.
    EXPECT_TRUE(press(Source::Label18, 0));
    EXPECT_TRUE(press(Source::Label17, 0)); // a fill of width 0 leaves the whole track free
    EXPECT_EQ(form.DDD, strengthFromWidth(0));
}

TEST_F(EventEntry, OptionClickSelectsBeforeItsHandler)
{
    EXPECT_TRUE(click(Source::Option1, 1));
    EXPECT_TRUE(form.Option1[1].Value);
    EXPECT_FALSE(form.Option1[0].Value);
    EXPECT_TRUE(form.Frame5[1].Visible); // the handler saw the new selection
    // Both panels were visible at the start, so finding this one hidden proves that the handler
    // ran.
    EXPECT_FALSE(form.Frame5[0].Visible);
}

TEST_F(EventEntry, PressOutsideThePressedLabelIsRefused)
{
    // A label takes positions from 0 up to but not including its width, so a press exactly at the
    // width is already outside.
    EXPECT_FALSE(press(Source::Label9, form.Label9.Width)); // one twip past the fill's end
    EXPECT_FALSE(press(Source::Label8, -15));
    EXPECT_FALSE(press(Source::Label8, form.Label8.Width));
    EXPECT_TRUE(press(Source::Label9, 0));
    EXPECT_EQ(form.Label9.Width, 0);
    EXPECT_FALSE(press(Source::Label9, 0)); // a fill of width 0 takes no press
    EXPECT_TRUE(press(Source::Label8, 0));
}

struct HintCase {
    const char* what;
    // In the cases below, hum is 1 after a game won, com is 1 after a game lost, and cont is 1 in
    // the second turn, so it starts from 0 in the first.
    std::int16_t C2, hum, com, cont;
    bool shown;
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.what << (c.shown ? ": shown" : ": hidden"); }

class Hint : public GameTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hint, ShowsAfterTheFirstTwoThrowsOfTheFirstTurnOnly)
{
    const HintCase& c = GetParam();
    form.C2 = c.C2;
    form.hum = c.hum;
    form.com = c.com;
    form.cont = c.cont;
    // The label starts in the opposite state, so a tick that did nothing would fail whichever
    // result is expected.
    form.Label4.Visible = !c.shown;
    tick();
    EXPECT_EQ(form.Label4.Visible, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Timer1, Hint,
                         ::testing::Values(HintCase{"before the first throw", 0, 0, 0, 0, false},
                                           HintCase{"after the first throw", 1, 0, 0, 0, true},
                                           HintCase{"after the second throw", 2, 0, 0, 0, true},
                                           HintCase{"after the third throw", 3, 0, 0, 0, false},
                                           HintCase{"in the second turn", 1, 0, 0, 1, false},
                                           HintCase{"after a game won", 1, 1, 0, 0, false},
                                           HintCase{"after a game lost", 2, 0, 1, 0, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "in the second turn" becomes in_the_second_turn. The cast
                             // keeps isalnum defined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(EventEntry, HintFollowsTheFirstTurn)
{
    enterTarget();
    roll({1, 2, 3, 4, 5});
    tick();
    EXPECT_TRUE(form.Label4.Visible);
    // A throw after the first is refused unless a die is marked. Only the marked die is thrown
    // again, which is why the next roll is given a single face.
    mark({0});
    roll({6});
    mark({0});
    roll({6});
    tick();
    EXPECT_FALSE(form.Label4.Visible);
    // Scoring ends the first turn. The throw after it is again the first of its turn, yet the hint
    // must stay hidden.
    enter(Category::Charge);
    roll({1, 2, 3, 4, 5});
    tick();
    EXPECT_FALSE(form.Label4.Visible);
}

TEST(NumberText, DigitsWithSignAndNoBlank)
{
    // Starting from a long text shows that the number replaces what was there and is not appended
    // to it.
    std::string text = "something long enough to have been on the heap";
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "0"}, {-5, "-5"}, {267, "267"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [value, shown] : cases) {
        setNumber(text, value);
        EXPECT_EQ(text, shown);
    }
    setRollCaption(text, 3);
    EXPECT_EQ(text, "LANCIO 3");
    // -32768 has no positive counterpart in 16 bits, so code that negates the value before writing
    // its digits has to use a wider type.
    setRollCaption(text, -32768);
    EXPECT_EQ(text, "LANCIO -32768");
}

TEST(RandomSource, LargestBitsStayBelowOne)
{
    EXPECT_EQ(unitFloat(0), 0.0f);
    EXPECT_LT(unitFloat(0xFFFFFFFFu), 1.0f);
    // Multiplying by 6 and cutting off must give 0 to 5. A unit value of exactly 1 would give 6,
    // one outcome too many for a die.
    EXPECT_EQ(int(unitFloat(0xFFFFFFFFu) * 6.0), 5);
    // Dividing the 32 bits by 2^32 in float would round these up to exactly 1.
    EXPECT_LT(unitFloat(0xFFFFFF80u), 1.0f);
}

TEST(RandomSource, ClockSeedsGiveDifferentSequences)
{
    // a and c share a seed and must agree draw by draw, while b has another and must differ at
    // least once.
    ClockRandom a(1), b(2), c(1);
    bool differ = false;
    // Several draws are compared because two different sequences may happen to agree on one value.
    for (int n = 0; n < 8; ++n) {
        const float x = a.next();
        EXPECT_EQ(x, c.next());
        differ = differ || x != b.next();
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
    }
    EXPECT_TRUE(differ);

    // These two are seeded one right after the other, so they must differ even if the clock has
    // hardly moved between the calls.
    ClockRandom first, second;
    first.seedFromClock();
    second.seedFromClock();
    EXPECT_NE(first.next(), second.next());
}

TEST(RandomSource, QueueGivesItsValuesThenRunsDry)
{
    QueueRandom queue{0.25f, 0.5f};
    EXPECT_EQ(queue.next(), 0.25f);
    EXPECT_EQ(queue.next(), 0.5f);
    // Taking the last value does not count as running dry; only a draw beyond it does. Such a draw
    // gives 0, which is also a valid random value, so the flag is the way to tell the two apart.
    EXPECT_FALSE(queue.ranDry());
    EXPECT_EQ(queue.next(), 0.0f);
    EXPECT_TRUE(queue.ranDry());
}

} // namespace
} // namespace quorbin::test
