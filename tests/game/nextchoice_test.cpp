// Where the focus goes after a click: the game in a state, one control pressed, the control the
// focus moves to.
#include "gamefixture.h"

#include "nextchoice.h"
#include "reach.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorbin::test {
namespace {

using enum Category;

// The moments of a game a press is made in.
enum class Moment : std::uint8_t {
    StartScreen,                  // the start screen, target chosen
    StartScreenComputer,          // the start screen, COMPUTER chosen
    TurnStart,                    // in the game, before the turn's first throw
    OneThrow,                     // after the turn's first throw
    OneThrowMarked,               // after the first throw, a die marked for the second
    TwoThrowsMarked,              // after the second, a die marked for the third
    TwoThrowsMarkedFirstRowsUsed, // the same, in a game whose DADI UGUALI 1 and 2 are used
    LastTurnThrown,               // twelve categories used, the thirteenth turn thrown
    GameOver,                     // thirteen turns scored: FINE ROUND
    ComputerThrown,               // against the computer, after a throw
};

struct FocusCase {
    const char* name;
    Moment before;
    Source pressed;
    int index;
    const char* focusAfter; // "" where the focus stays
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class NextChoice : public GameTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    void reach(Moment moment)
    {
        switch (moment) {
        case Moment::StartScreen: return;
        case Moment::StartScreenComputer: click(Source::Option1, 1); return;
        case Moment::TurnStart: enterTarget(); return;
        case Moment::OneThrow:
            enterTarget();
            roll({1, 2, 3, 4, 6});
            return;
        case Moment::OneThrowMarked:
            reach(Moment::OneThrow);
            markForTheNextThrow();
            return;
        case Moment::TwoThrowsMarked:
            reach(Moment::OneThrowMarked);
            click(Source::Command1);
            markForTheNextThrow();
            return;
        case Moment::TwoThrowsMarkedFirstRowsUsed:
            enterTarget();
            scoreTurn({1, 1, 2, 3, 4}, Ones);
            scoreTurn({2, 2, 2, 3, 4}, Twos);
            roll({1, 2, 3, 4, 6});
            markForTheNextThrow();
            click(Source::Command1);
            markForTheNextThrow();
            return;
        case Moment::LastTurnThrown:
            enterTarget();
            for (int k = 0; k < 12; ++k)
                scoreTurn({1, 2, 3, 4, 6}, Category(k));
            roll({1, 2, 3, 4, 6});
            return;
        case Moment::GameOver:
            reach(Moment::LastTurnThrown);
            enter(Charge);
            return;
        case Moment::ComputerThrown:
            enterComputer();
            roll({1, 2, 3, 4, 6});
            return;
        }
    }

    // Marks the last die and queues the face it shows after the next throw.
    void markForTheNextThrow()
    {
        mark({4});
        random.push(valueForFace(5));
    }

    // A control takes the focus where Tab reaches it: one with a keyboard slot, seen, and enabled if
    // it is a button.
    bool takesFocus(std::string_view name)
    {
        const auto& table = form.controls();
        const int k = findControl(table, name);
        if (k < 0 || table[std::size_t(k)].keySlot < 0 || !isSeen(table, k))
            return false;
        const auto* button = std::get_if<CommandButton*>(&table[std::size_t(k)].control);
        return !button || (*button)->Enabled;
    }
};

TEST_P(NextChoice, MovesTheFocusToTheNextChoice)
{
    const FocusCase& c = GetParam();
    reach(c.before);
    const EventType type = eventOf(c.pressed);
    // A slider is pressed on its track, right of its fill.
    const MouseArgs press{mouse::Left, 0, (form.Label9.Width + form.Label8.Width) / 2, SliderMiddle};
    ASSERT_TRUE(form.deliver(c.pressed, type, c.index, press)) << "the press reaches its control";
    EXPECT_EQ(random.remaining(), 0u) << "every die queued was thrown";
    EXPECT_EQ(focusAfter(form, c.pressed, type, [this](std::string_view n) { return takesFocus(n); }), c.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextChoice,
    ::testing::Values(
        FocusCase{"EntraGoesToTheRoll", Moment::StartScreen, Source::Command3, 0, "Command1"},
        FocusCase{"EntraOfTheComputerGoesToTheRoll", Moment::StartScreenComputer, Source::Command3, 1, "Command1"},
        FocusCase{"ASliderKeepsIt", Moment::StartScreen, Source::Label8, 0, ""},
        FocusCase{"AnOptionKeepsIt", Moment::StartScreen, Source::Option1, 1, ""},
        FocusCase{"TheFirstThrowKeepsItOnTheRoll", Moment::TurnStart, Source::Command1, 0, ""},
        FocusCase{"TheSecondThrowKeepsItOnTheRoll", Moment::OneThrowMarked, Source::Command1, 0, ""},
        FocusCase{"ARefusedThrowKeepsItOnTheRoll", Moment::OneThrow, Source::Command1, 0, ""},
        FocusCase{"TheThirdThrowGoesToTheFirstCategory", Moment::TwoThrowsMarked, Source::Command1, 0, "Command4(0)"},
        FocusCase{"TheThirdThrowGoesToTheFirstFreeCategory", Moment::TwoThrowsMarkedFirstRowsUsed, Source::Command1, 0,
                  "Command4(2)"},
        FocusCase{"ADieKeepsIt", Moment::OneThrow, Source::Pict, 2, ""},
        FocusCase{"TheFaceStyleKeepsIt", Moment::OneThrow, Source::Option2, 1, ""},
        FocusCase{"ACategoryGoesBackToTheRoll", Moment::OneThrow, Source::Command4, row(Sixes), "Command1"},
        FocusCase{"ACategoryBeforeAThrowGoesToTheRoll", Moment::TurnStart, Source::Command4, row(Tris), "Command1"},
        FocusCase{"TheLastCategoryGoesToNuovaPartita", Moment::LastTurnThrown, Source::Command4, row(Charge),
                  "Command5"},
        FocusCase{"NuovaPartitaGoesToTheRoll", Moment::GameOver, Source::Command5, 0, "Command1"},
        FocusCase{"NuovaPartitaInAGameGoesToTheRoll", Moment::OneThrow, Source::Command5, 0, "Command1"},
        FocusCase{"ExitGoesToTheTarget", Moment::OneThrow, Source::Command6, 0, "Option1(0)"},
        FocusCase{"ExitGoesToTheComputer", Moment::ComputerThrown, Source::Command6, 0, "Option1(1)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbin::test
