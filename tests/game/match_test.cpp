// Match control at the event entry: sliders, "ENTRA", "NUOVA PARTITA", "EXIT" and the tally.
#include "gamefixture.h"

#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace quorbin::test {
namespace {

using StartScreen = GameTest;

TEST_F(StartScreen, EntraWithUntouchedSlidersGivesTarget267)
{
    // Given another pointer first, so that the default one expected below shows a reset by ENTRA
    // and not just the state after loading.
    form.Pict[2].MousePointer = CustomPointer;
    enterTarget();
    EXPECT_FALSE(form.Frame4.Visible);
    EXPECT_EQ(form.tot2, 267);
    EXPECT_EQ(form.Label12.Caption, "267");
    EXPECT_EQ(form.Label22.Caption, " TRAGUARDO");
    EXPECT_EQ(form.Frame3.BackColor, colour::Cyan);
    EXPECT_EQ(form.Label13.Caption, "0");
    EXPECT_EQ(form.Label14.Caption, "0");
    EXPECT_TRUE(form.Command5.Enabled);
    EXPECT_EQ(form.Pict[2].MousePointer, DefaultPointer);
    EXPECT_EQ(form.i, 5);
}

// The same field tot2 that holds the target in the other mode is the computer's running score
// here, so it starts at 0; the slider's value goes to DDD instead.
TEST_F(StartScreen, EntraInComputerModeGivesStrength40AndScore0)
{
    enterComputer();
    EXPECT_EQ(form.DDD, 40);
    EXPECT_EQ(form.tot2, 0);
    EXPECT_EQ(form.Label12.Caption, "0");
    EXPECT_EQ(form.Label22.Caption, " COMPUTER");
    EXPECT_EQ(form.Frame3.BackColor, colour::Orange);
}

// Each slider is pressed while its own panel is chosen, then the panels are swapped again. Both
// fill widths must survive, because ENTRA reads the target and the strength back from them.
TEST_F(StartScreen, OptionsSwapThePanelsAndKeepTheFills)
{
    press(Source::Label8, 2000);
    click(Source::Option1, 1);
    EXPECT_TRUE(form.Frame5[1].Visible);
    EXPECT_FALSE(form.Frame5[0].Visible);
    press(Source::Label18, 450);
    click(Source::Option1, 0);
    EXPECT_TRUE(form.Frame5[0].Visible);
    EXPECT_FALSE(form.Frame5[1].Visible);
    EXPECT_EQ(form.Label9.Width, 2000);
    EXPECT_EQ(form.Label18.Width, 450);
}

// One press position in twips, 15 to a pixel, with the values that both sliders must give for it:
// target and strength have different scales over the same width.
struct SliderCase {
    float x;
    std::int16_t target, strength;
};

void PrintTo(const SliderCase& c, std::ostream* out)
{
    *out << "press at " << c.x << " twips: target " << c.target << ", strength " << c.strength;
}

class Slider : public GameTest, public ::testing::WithParamInterface<SliderCase> {};

// The right and middle buttons are used on purpose: a slider takes a press of either. The position
// goes through slide(), which picks the fill or the track as the mouse would, so both kinds of
// press occur among the cases.
TEST_P(Slider, PressSetsTheFillAndEntraReadsItBack)
{
    const auto& c = GetParam();
    EXPECT_TRUE(slide(Source::Label8, c.x, mouse::Right));
    EXPECT_EQ(form.Label9.Width, c.x);
    EXPECT_EQ(form.tot2, c.target);
    click(Source::Option1, 1);
    EXPECT_TRUE(slide(Source::Label17, c.x, mouse::Middle));
    EXPECT_EQ(form.Label18.Width, c.x);
    EXPECT_EQ(form.DDD, c.strength);

    // Wiping both values leaves the fill widths as their only source. Without this, the checks
    // below would pass on what the presses had already stored, even if ENTRA computed nothing.
    form.tot2 = 0;
    form.DDD = 0;
    click(Source::Command3, 1);
    EXPECT_EQ(form.DDD, c.strength);
    click(Source::Command6);
    click(Source::Option1, 0);
    click(Source::Command3, 0);
    EXPECT_EQ(form.tot2, c.target);
}

// In these cases the target is 200 + x / 15 and the strength 30 + x / 100 with the fraction
// dropped. At 2985 twips that is 200 + 199 = 399 and 30 + 29 = 59; just the full 3000 gives 400
// and 60.
INSTANTIATE_TEST_SUITE_P(Presses, Slider,
                         ::testing::Values(SliderCase{0, 200, 30}, SliderCase{15, 201, 30}, SliderCase{1005, 267, 40},
                                           SliderCase{1500, 300, 45}, SliderCase{2985, 399, 59},
                                           SliderCase{3000, 400, 60}),
                         [](const auto& info) { return "At" + std::to_string(int(info.param.x)); });

TEST_F(StartScreen, PressOnTheFillShortensItAndAnEmptyFillLeavesTheTrack)
{
    EXPECT_TRUE(press(Source::Label9, 300));
    EXPECT_EQ(form.Label9.Width, 300);
    EXPECT_TRUE(press(Source::Label9, 0));
    EXPECT_EQ(form.tot2, targetFromWidth(0));
    // With a width of 0 the fill has no area left to press, so the event is refused and the track
    // has to take the next press.
    EXPECT_FALSE(press(Source::Label9, 0));
    EXPECT_TRUE(press(Source::Label8, 900));
    EXPECT_EQ(form.Label9.Width, 900);
    EXPECT_EQ(form.tot2, targetFromWidth(900));
}

// ---- The tally ----

struct TallyCase {
    // Also the test's name after the suite, so it must be unique and made of letters, digits and
    // underscores.
    const char* what;
    bool computer;
    // The turns played, the player's total, and the target or the computer's total, according to
    // the mode.
    std::int16_t cont, tot, tot2;
    std::int16_t won, lost;
};

void PrintTo(const TallyCase& c, std::ostream* out)
{
    *out << c.what << ": turn " << c.cont << ", " << c.tot << " against " << c.tot2 << " gives " << c.won << " won, "
         << c.lost << " lost";
}

class Tally : public GameTest, public ::testing::WithParamInterface<TallyCase> {};

// The totals are written straight into the form after ENTRA, which sets them itself, so each rule
// is tested without playing the turns. Afterwards a target stays for the next game, while the
// computer's score restarts at 0.
TEST_P(Tally, NuovaPartitaCountsTheGame)
{
    const auto& c = GetParam();
    if (c.computer)
        enterComputer();
    else
        enterTarget();
    form.cont = c.cont;
    form.tot = c.tot;
    form.tot2 = c.tot2;
    click(Source::Command5);
    EXPECT_EQ(form.hum, c.won);
    EXPECT_EQ(form.com, c.lost);
    EXPECT_EQ(form.Label13.Caption, std::to_string(c.won));
    EXPECT_EQ(form.Label14.Caption, std::to_string(c.lost));
    EXPECT_EQ(form.tot2, c.computer ? 0 : c.tot2);
    EXPECT_EQ(form.Label12.Caption, std::to_string(form.tot2));
}

// Against a target the higher total decides at any turn, so 210 against 200 is won at turn 10.
// Against the computer a game short of 13 turns is lost, even at 300 to 100 or 0 to 0. A tie
// counts for neither side once the computer's game is complete, and in target mode too.
INSTANTIATE_TEST_SUITE_P(Rule, Tally,
                         ::testing::Values(TallyCase{"target_won", false, 13, 300, 267, 1, 0},
                                           TallyCase{"target_lost", false, 13, 250, 267, 0, 1},
                                           TallyCase{"target_equal", false, 13, 267, 267, 0, 0},
                                           TallyCase{"target_won_early", false, 10, 210, 200, 1, 0},
                                           TallyCase{"target_lost_at_once", false, 0, 0, 200, 0, 1},
                                           TallyCase{"computer_won", true, 13, 200, 150, 1, 0},
                                           TallyCase{"computer_lost", true, 13, 150, 200, 0, 1},
                                           TallyCase{"computer_equal", true, 13, 180, 180, 0, 0},
                                           TallyCase{"computer_unfinished_while_leading", true, 12, 300, 100, 0, 1},
                                           TallyCase{"computer_lost_at_once", true, 0, 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

// The counts are 16-bit, so one more than 32767 would not fit. The first game, 0 against 267, is
// lost and tries to raise com; the second, 400 against 267, is won and tries to raise hum. Both
// must stay at the limit, and the sheet must still be cleared.
TEST_F(StartScreen, TallyStopsAtTheLargestCount)
{
    enterTarget();
    form.com = std::numeric_limits<std::int16_t>::max();
    click(Source::Command5);
    EXPECT_EQ(form.com, 32767);
    EXPECT_EQ(form.Label14.Caption, "32767");
    EXPECT_EQ(form.Command1.Caption, "LANCIO 0");

    roll({1, 2, 3, 4, 5}); // a throw makes "NUOVA PARTITA" usable again
    form.tot = 400;
    form.hum = std::numeric_limits<std::int16_t>::max();
    click(Source::Command5);
    EXPECT_EQ(form.hum, 32767);
    EXPECT_EQ(form.Label13.Caption, "32767");
}

// Both ways of leaving a game are tested from the same played position and against the same list
// of cleared values; the tests themselves add what differs between them.
class NewGameAndExit : public GameTest {
protected:
    // A game in progress: three face rows scored with the bonus earned, a throw on show and a die marked.
    void playSomeTurns()
    {
        // The faces sum to 30, 25 and 20, 75 in all, which earns the bonus with three rows filled,
        // so clearing the sheet has a bonus to remove as well.
        scoreTurn({6, 6, 6, 6, 6}, Category::Sixes);
        scoreTurn({5, 5, 5, 5, 5}, Category::Fives);
        scoreTurn({4, 4, 4, 4, 4}, Category::Fours);
        roll({1, 2, 3, 4, 5});
        mark({3});
        // Checks that the setup reached the bonus. A failure here leaves this helper but not the
        // test that called it.
        ASSERT_EQ(form.score[BonusRow], rules::BonusScore);
    }

    // Needs playSomeTurns() before it, as it expects box 3 to be still yellow. The loop covers the
    // categories alone: the bonus row has no button, and its label reads "NO" when cleared, not
    // "".
    void expectClearSheet()
    {
        for (int k = 0; k < CategoryCount; ++k) {
            EXPECT_TRUE(form.Command4[k].Enabled);
            EXPECT_EQ(form.Command4[k].BackColor, colour::LightYellow);
            EXPECT_EQ(form.Command4[k].MousePointer, DefaultPointer);
            EXPECT_EQ(form.Label1[k].Caption, "");
        }
        EXPECT_EQ(form.score, (std::array<std::int16_t, 14>{}));
        EXPECT_EQ(form.Label1[BonusRow].Caption, "NO");
        for (const Label* l : {&form.Label1[BonusRow], &form.Label3, &form.Label19, &form.Label111})
            EXPECT_EQ(l->ForeColor, colour::White);
        EXPECT_EQ(form.tot, 0);
        EXPECT_EQ(form.totB, 0);
        EXPECT_EQ(form.cont, 0);
        EXPECT_EQ(form.Label2.Caption, "0");
        EXPECT_EQ(form.Label7.Caption, "0");
        EXPECT_EQ(form.Label111.Caption, "0");
        EXPECT_EQ(form.C2, 0);
        // Zero although box 3 keeps its yellow: after clearing, the count of marks and the colours
        // disagree until the next first throw whitens the boxes.
        EXPECT_EQ(form.ccol, 0);
        EXPECT_EQ(form.mos, 0);
        EXPECT_EQ(form.Command1.Caption, "LANCIO 0");
        EXPECT_TRUE(form.Command1.Enabled);
        for (const auto& die : form.Pict)
            EXPECT_EQ(die.Picture, Image::BlankDie);
        // The mark stays under the blank die until the next first throw.
        EXPECT_EQ(form.Pict[3].BackColor, colour::Yellow);
        EXPECT_EQ(form.i, 13);
    }
};

// Three turns against the computer are an unfinished game, so it counts as lost. The second click
// is refused and com stays at 1, so a game cannot be counted twice; a throw enables the button
// again.
TEST_F(NewGameAndExit, NuovaPartitaClearsTheSheetAndWaitsForAThrow)
{
    enterComputer();
    playSomeTurns();
    click(Source::Command5);
    expectClearSheet();
    EXPECT_FALSE(form.Frame4.Visible);
    EXPECT_FALSE(form.Command5.Enabled);
    EXPECT_FALSE(click(Source::Command5));
    EXPECT_EQ(form.com, 1);
    roll({1, 1, 2, 2, 3});
    EXPECT_TRUE(form.Command5.Enabled);
    EXPECT_EQ(form.Pict[3].BackColor, colour::White);
}

TEST_F(NewGameAndExit, ExitClearsTheSheetAndShowsTheStartScreenUncounted)
{
    // 450 twips is 30 pixels, a target of 230 rather than the 267 of an untouched slider, so the
    // later checks tell a kept setting from a restored default.
    press(Source::Label9, 450);
    enterTarget();
    const std::string target = form.Label12.Caption;
    playSomeTurns();
    // The count and its caption are set together, as they would be after three games won. EXIT
    // must leave both alone, and it is the next ENTRA that starts the tally again from 0.
    form.hum = 3;
    setNumber(form.Label13.Caption, 3);
    click(Source::Command6);
    expectClearSheet();
    EXPECT_TRUE(form.Frame4.Visible);
    EXPECT_TRUE(form.Command5.Enabled);
    EXPECT_EQ(form.hum, 3);
    EXPECT_EQ(form.Label13.Caption, "3");
    EXPECT_EQ(form.Label12.Caption, target);
    EXPECT_TRUE(form.Option1[0].Value);
    EXPECT_EQ(form.Label9.Width, 450);

    click(Source::Option1, 1);
    click(Source::Command3, 1);
    EXPECT_EQ(form.hum, 0);
    EXPECT_EQ(form.Label13.Caption, "0");
    EXPECT_EQ(form.Frame3.BackColor, colour::Orange);
}

// A tie leaves the tally at 0 to 0, so the hint in Label4 still comes with the next throw. Once a
// loss is counted, the same throw and tick no longer show it.
TEST_F(NewGameAndExit, HintReturnsAfterAGameCountedAsNeither)
{
    enterTarget();
    form.tot = 267;
    click(Source::Command5);
    roll({1, 2, 3, 4, 5});
    tick();
    EXPECT_TRUE(form.Label4.Visible);
    click(Source::Command5); // lost: 0 against 267
    roll({1, 2, 3, 4, 5});
    tick();
    EXPECT_FALSE(form.Label4.Visible);
}

} // namespace
} // namespace quorbin::test

// ---- A game in progress: what closing the window would lose ----

namespace quorbin::test {
namespace {

using GameInProgress = GameTest;

// Each move of a player from the start screen, and whether a game is under way after it.
TEST_F(GameInProgress, FromEntraUntilTheLastCategoryOrExit)
{
    // The moves run in order on one form, each starting from what the one before left, so a move
    // put in or taken out changes the meaning of those after it.
    struct Move {
        const char* what;
        std::function<void()> make;
        bool inProgress;
    };
    // ENTRA puts a game under way at once, but NUOVA PARTITA does not until the first throw, since
    // the cleared sheet has nothing to lose yet.
    const Move moves[] = {
        {"the start screen", [] {}, false},
        {"COMPUTER chosen", [&] { click(Source::Option1, 1); }, false},
        {"ENTRA", [&] { click(Source::Command3, 1); }, true},
        {"a throw",
         [&] {
             roll({1, 2, 3, 4, 5});
         },
         true},
        {"a category", [&] { enter(Category::Charge); }, true},
        {"EXIT", [&] { click(Source::Command6); }, false},
        {"ENTRA again", [&] { click(Source::Command3, 1); }, true},
        {"NUOVA PARTITA before a throw", [&] { click(Source::Command5); }, false},
        {"the new game's first throw",
         [&] {
             roll({6, 6, 6, 6, 6});
         },
         true},
        {"twelve categories",
         [&] {
             enter(Category::Quorbin);
             // Quorbin takes the sixes already on show, and the loop fills categories 0 to 10,
             // which makes twelve. Charge stays free for the last turn; the one entered earlier
             // belonged to the game left by EXIT.
             for (int k = 0; k < 11; ++k)
                 scoreTurn({1, 1, 2, 3, 5}, Category(k));
         },
         true},
        {"the last category",
         [&] {
             scoreTurn({2, 2, 2, 4, 4}, Category::Charge);
         },
         false},
        {"NUOVA PARTITA after the end", [&] { click(Source::Command5); }, false},
        {"a throw of the next game",
         [&] {
             roll({3, 3, 4, 4, 5});
         },
         true},
    };
    for (const Move& move : moves) {
        move.make();
        // An EXPECT, so one wrong answer does not stop the moves after it, and the message names
        // the move and the turn.
        EXPECT_EQ(form.gameInProgress(), move.inProgress) << move.what << ", turn " << form.cont;
    }
}

} // namespace
} // namespace quorbin::test
