// The texts said after a throw, a score, the end of a game and the tally, built from what the
// window shows; and the events after which nothing is said.
#include "announcement.h"
#include "gamefixture.h"

#include <functional>
#include <ostream>
#include <vector>

namespace quorbin::test {
namespace {

// Checks the sentences said after an event by comparing what the window showed before it with what
// it shows afterwards. The helper after takes a Glance of the form, delivers the event and hands
// both to announcementsAfter; afterRoll and afterEnter go through it. The using declarations make
// the fixture's moves public, because the set-up functions in the case tables stand outside the
// class and reach them through an Announcement reference. Silence, Refusal, End and Description
// derive from this fixture and run their checks once per table row. Dice and computer gains come
// from one queue, random, which must be filled before the event that draws from it.
class Announcement : public GameTest {
public:
    using GameTest::click;
    using GameTest::enter;
    using GameTest::enterComputer;
    using GameTest::enterTarget;
    using GameTest::mark;
    using GameTest::random;
    using GameTest::roll;
    using GameTest::scoreTurn;
    using GameTest::slide;

    // Delivers the click and returns what is said after it.
    std::vector<std::string> after(Source source, int index = 0)
    {
        // The form changes in place, so the glance has to be taken before the event is delivered;
        // taken later, it would hold nothing to compare with.
        const Glance before = Glance::of(form);
        form.deliver(source, eventOf(source), index);
        return announcementsAfter(form, before, source, eventOf(source), index);
    }
    std::vector<std::string> afterRoll(std::initializer_list<int> faces)
    {
        // One value for each die that will be thrown: five for a first throw, later only as many
        // as there are marked dice.
        for (const int face : faces)
            random.push(valueForFace(face));
        return after(Source::Command1);
    }
    std::vector<std::string> afterEnter(Category category) { return after(Source::Command4, row(category)); }
};

using Sentences = std::vector<std::string>;

TEST_F(Announcement, ThrowsAndScoresAgainstATarget)
{
    EXPECT_EQ(after(Source::Command3, 0), Sentences{"VINTE: 0, PERSE: 0"});
    EXPECT_EQ(afterRoll({1, 1, 2, 4, 6}), Sentences{"LANCIO 1: 1, 1, 2, 4, 6"});
    // Only the fifth die is marked, so the next throw draws one value: its 6 becomes a 3 and the
    // other four faces stay.
    mark({4});
    EXPECT_EQ(afterRoll({3}), Sentences{"LANCIO 2: 1, 1, 2, 4, 3"});
    // The six face rows are named by their tool tips, the others by their captions.
    EXPECT_EQ(afterEnter(Category::Ones), Sentences{"DADI UGUALI 1: 2, GIOCATORE: 2"});
    // What this throw says is not checked here. TRIS then scores all five dice, 3 + 3 + 3 + 5 + 5
    // = 19, and 2 + 19 makes 21.
    afterRoll({3, 3, 3, 5, 5});
    EXPECT_EQ(afterEnter(Category::Tris), Sentences{"TRIS: 19, GIOCATORE: 21"});
}

TEST_F(Announcement, TheBonusIsSaidInTheTurnItComes)
{
    enterTarget();
    scoreTurn({6, 6, 6, 6, 6}, Category::Sixes);
    scoreTurn({5, 5, 5, 5, 5}, Category::Fives);
    afterRoll({4, 4, 4, 4, 1});
    // 30 + 25 + 16 and the bonus of 35.
    EXPECT_EQ(afterEnter(Category::Fours), Sentences{"DADI UGUALI 4: 16, GIOCATORE: 106, BONUS: SI"});
    afterRoll({3, 3, 3, 1, 2});
    // The bonus came a turn earlier and is not said again: 106 + 9 = 115.
    EXPECT_EQ(afterEnter(Category::Threes), Sentences{"DADI UGUALI 3: 9, GIOCATORE: 115"});
}

TEST_F(Announcement, TheLastCategoryEndsTheRoundAndTheTallyFollowsANewGame)
{
    enterTarget();
    // Fills every row but the last, CHARGE, so that the next score is the one that ends the game.
    for (int k = 0; k < CategoryCount - 1; ++k)
        scoreTurn({1, 2, 3, 4, 6}, Category(k));
    afterRoll({1, 2, 3, 4, 6});
    const Sentences said = afterEnter(Category::Charge);
    // Read after the score is entered, because that click changes the label; the expected sentence
    // then needs no total worked out by hand.
    const std::string total = form.Label7.Caption;
    EXPECT_EQ(said, (Sentences{"CHARGE: 16, GIOCATORE: " + total, "FINE ROUND, TRAGUARDO: 267, NON RAGGIUNTO"}));
    EXPECT_EQ(joinedAnnouncement(said), said[0] + ". " + said[1]);
    // The result enters the tally when the new game is asked for, not when the last row is filled.
    EXPECT_EQ(after(Source::Command5), Sentences{"VINTE: 0, PERSE: 1"});
}

TEST_F(Announcement, AgainstTheComputerItsScoreFollowsThePlayers)
{
    enterComputer();
    afterRoll({2, 2, 3, 4, 5});
    // Queued after the throw has taken its five values and before the score is entered, since
    // entering the score is what draws the gain.
    random.push(0.5f); // the computer's gain
    const Sentences said = afterEnter(Category::Twos);
    // Makes sure the computer did gain something, so that the sentence below carries a real score.
    ASSERT_NE(form.Label12.Caption, "0");
    EXPECT_EQ(said, Sentences{"DADI UGUALI 2: 4, GIOCATORE: 4, COMPUTER: " + form.Label12.Caption});
    EXPECT_EQ(after(Source::Command5), Sentences{"VINTE: 0, PERSE: 1"}); // unfinished: lost
}

// Events that change nothing a glance takes in, each after the moves that set it up.
struct Silent {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // characters googletest accepts there.
    const char* name;
    std::function<void(Announcement&)> before;
    Source source;
    int index;
};
// googletest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const Silent& s, std::ostream* os) { *os << s.name; }

const Silent silentCases[] = {
    {"ACategoryAlreadyUsed",
     [](Announcement& t) {
         t.enterTarget();
         t.scoreTurn({1, 1, 3, 4, 5}, Category::Ones);
         // A fresh throw is needed: without one the press would be answered with ThrowFirst and
         // would not show the silence of a used row.
         t.roll({1, 1, 3, 4, 5});
     },
     Source::Command4, row(Category::Ones)},
    {"ADieMarked",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
     },
     Source::Pict, 2},
    {"ADieBeforeTheThirdThrowIsOver",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
         // This makes two throws in all, so one is left and the die may still be marked. After a
         // third throw the same click is answered with NoThrowLeft.
         t.mark({0});
         t.roll({6});
     },
     Source::Pict, 0},
    {"TheFaceStyle", [](Announcement& t) { t.enterTarget(); }, Source::Option2, 1},
    {"TheOpponent", [](Announcement&) {}, Source::Option1, 1},
    {"Exit", [](Announcement& t) { t.enterTarget(); }, Source::Command6, 0},
};

class Silence : public Announcement, public ::testing::WithParamInterface<Silent> {};

TEST_P(Silence, NothingIsSaid)
{
    // The set-up moves run before after takes its glance, so only the last event can show up as a
    // change.
    GetParam().before(*this);
    EXPECT_EQ(after(GetParam().source, GetParam().index), Sentences{});
}

INSTANTIATE_TEST_SUITE_P(Events, Silence, ::testing::ValuesIn(silentCases),
                         [](const ::testing::TestParamInfo<Silent>& info) { return std::string(info.param.name); });

// Presses that do nothing say what they lack, each after the moves that set it up.
struct Refused {
    const char* name;
    std::function<void(Announcement&)> before;
    Source source;
    int index;
    const char* said;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

// Twelve turns with no five of a kind and a thirteenth of five sixes in QUORBIN, which stays open.
void playToTheEndWithQuorbinOpen(Announcement& t)
{
    t.enterTarget();
    for (int k = 0; k < CategoryCount; ++k) {
        if (Category(k) != Category::Quorbin)
            t.scoreTurn({1, 2, 3, 4, 6}, Category(k));
    }
    // Five of a kind leaves the QUORBIN row open, but the thirteen turns are now used up. A press
    // on the row must therefore be answered with GameOver, not ThrowFirst.
    t.scoreTurn({6, 6, 6, 6, 6}, Category::Quorbin);
}

const Refused refusedCases[] = {
    {"AThrowWithNoDieMarked",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
     },
     Source::Command1, 0, NoDieMarked},
    {"ASecondThrowWithNoDieMarked",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
         // The second throw clears this mark, so the press that follows again finds no die to
         // throw.
         t.mark({1});
         t.roll({2});
     },
     Source::Command1, 0, NoDieMarked},
    {"ADieAfterTheThirdThrow",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
         t.mark({0});
         t.roll({6});
         // The die is marked anew for the third throw, because the second one cleared its mark.
         t.mark({0});
         t.roll({6});
     },
     Source::Pict, 3, NoThrowLeft},
    {"ACategoryBeforeTheFirstThrow", [](Announcement& t) { t.enterTarget(); }, Source::Command4, row(Category::Charge),
     ThrowFirst},
    {"ACategoryBeforeTheNextTurnsThrow",
     [](Announcement& t) {
         t.enterComputer();
         t.random.push(0.5f);
         t.scoreTurn({1, 2, 3, 4, 5}, Category::Ones);
     },
     Source::Command4, row(Category::Tris), ThrowFirst},
    {"QuorbinStillOpenOnceTheGameIsOver", playToTheEndWithQuorbinOpen, Source::Command4, row(Category::Quorbin),
     GameOver},
};

class Refusal : public Announcement, public ::testing::WithParamInterface<Refused> {};

TEST_P(Refusal, SaysWhatThePressLacks)
{
    GetParam().before(*this);
    // Read after the set-up and before the press, to show that a refused press uses up no turn.
    const std::string turns = form.Label2.Caption;
    EXPECT_EQ(after(GetParam().source, GetParam().index), Sentences{GetParam().said});
    EXPECT_EQ(form.Label2.Caption, turns); // and the press still did nothing
}

INSTANTIATE_TEST_SUITE_P(Presses, Refusal, ::testing::ValuesIn(refusedCases),
                         [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// The end of the game says who won, from the player's total and the other side's.
struct Ending {
    const char* name;
    bool computer;
    int target;             // against a target: the target set on its slider
    // May be shorter than the game: playAll takes a missing entry as a gain of 0.
    std::vector<int> gains; // against the computer: its gains in the first turns, none after
    const char* said;
    // Empty when the totals are level, as the game then counts neither as won nor as lost.
    const char* newGame; // NUOVA PARTITA's description then
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class End : public Announcement, public ::testing::WithParamInterface<Ending> {
public:
    // Five of each face in its row (105 and the bonus of 35), 1 to 5 in both straights (30 and
    // 40) and five sixes in the rest (30, 30, 25, 50 and 30): 375.
    Sentences playAll()
    {
        const Ending& e = GetParam();
        if (e.computer)
            enterComputer();
        else {
            setTarget(e.target);
            enterTarget();
            // The endings lie one point apart, 374, 375 and 376 against a total of 375, so the
            // slider must have landed on exactly this target.
            EXPECT_EQ(form.tot2, e.target);
        }
        Sentences said;
        for (int k = 0; k < CategoryCount; ++k) {
            const Category category = Category(k);
            // Relies on the six face rows being categories 0 to 5: row k gets five dice showing k
            // + 1.
            if (k <= int(Category::Sixes))
                afterRoll({k + 1, k + 1, k + 1, k + 1, k + 1});
            else if (category == Category::SmallStraight || category == Category::LargeStraight)
                afterRoll({1, 2, 3, 4, 5});
            else
                afterRoll({6, 6, 6, 6, 6});
            if (e.computer) {
                // Int(r × strength) is the gain: r a little above gain / strength.
                const int gain = std::size_t(k) < e.gains.size() ? e.gains[std::size_t(k)] : 0;
                // Aiming at the middle of the step keeps float rounding from reaching the next
                // whole number: for a gain of 29, r × strength is about 29.5, which Int cuts to
                // 29. The gain has to stay below the strength for r to be under 1.
                random.push(float((gain + 0.5) / form.DDD));
            }
            // Overwritten each turn, so the caller gets only the sentences of the last one, the
            // score and the ending.
            said = afterEnter(category);
        }
        return said;
    }
};

TEST_P(End, SaysWhoWon)
{
    const Sentences said = playAll();
    // Each expected ending is worked out from this total, so the test stops here if it differs.
    ASSERT_EQ(form.Label7.Caption, "375");
    // Stops the test before said[1] is read from a shorter list.
    ASSERT_EQ(said.size(), 2U);
    EXPECT_EQ(said[1], GetParam().said);
    // The player's total is in the sentence before, and said once.
    const std::string all = joinedAnnouncement(said);
    // The first and last places found are the same only if the word does not occur twice.
    EXPECT_EQ(all.find("GIOCATORE"), all.rfind("GIOCATORE")) << all;
    EXPECT_EQ(descriptionOf(form, Source::Command5), GetParam().newGame);
    EXPECT_EQ(descriptionOf(form, Source::Command1), ""); // LANCIO reads FINE ROUND, disabled
}

// Twelve gains of 29 make 348; a last gain of 26, 27 or 29 brings the computer to 374, 375 or 377
// against the player's 375.
const Ending endings[] = {
    {"TargetBeaten", false, 374, {}, "FINE ROUND, TRAGUARDO: 374, SUPERATO", "LA PARTITA FINITA CONTA COME VINTA"},
    {"TargetReachedExactly", false, 375, {}, "FINE ROUND, TRAGUARDO: 375, RAGGIUNTO", ""},
    {"TargetMissed", false, 376, {}, "FINE ROUND, TRAGUARDO: 376, NON RAGGIUNTO", "LA PARTITA FINITA CONTA COME PERSA"},
    {"AheadOfTheComputer",
     true,
     0,
     {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 26},
     "FINE ROUND, COMPUTER: 374, IN VANTAGGIO DI 1",
     "LA PARTITA FINITA CONTA COME VINTA"},
    {"LevelWithTheComputer",
     true,
     0,
     {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 27},
     "FINE ROUND, COMPUTER: 375, PAREGGIO",
     ""},
    {"BehindTheComputer",
     true,
     0,
     {29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29},
     "FINE ROUND, COMPUTER: 377, IN SVANTAGGIO DI 2",
     "LA PARTITA FINITA CONTA COME PERSA"},
};

INSTANTIATE_TEST_SUITE_P(Games, End, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// The descriptions of LANCIO and NUOVA PARTITA during a game, each after the moves that set it up.
struct Described {
    const char* name;
    std::function<void(Announcement&)> before;
    const char* roll;    // LANCIO's
    const char* newGame; // NUOVA PARTITA's
};
void PrintTo(const Described& d, std::ostream* os) { *os << d.name; }

const Described describedCases[] = {
    {"TheStartScreen", [](Announcement&) {}, "", ""},
    {"RightAfterEntra", [](Announcement& t) { t.enterTarget(); }, "", "LA PARTITA IN CORSO CONTA COME PERSA"},
    {"AfterAThrow",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({3, 3, 5, 1, 6});
     },
     "LANCIO 1: 3, 3, 5, 1, 6", "LA PARTITA IN CORSO CONTA COME PERSA"},
    {"AfterAThrowThatThrewNothing",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({3, 3, 5, 1, 6});
         t.mark({4});
         t.roll({2});
         // No die is marked after the second throw, so this press throws nothing and the
         // description must still give throw 2.
         t.click(Source::Command1);
     },
     "LANCIO 2: 3, 3, 5, 1, 2", "LA PARTITA IN CORSO CONTA COME PERSA"},
    {"AfterAScore",
     [](Announcement& t) {
         t.enterTarget();
         t.scoreTurn({3, 3, 5, 1, 6}, Category::Charge);
     },
     "", "LA PARTITA IN CORSO CONTA COME PERSA"},
    {"AheadOfTheTargetBeforeTheEnd",
     [](Announcement& t) {
         // The target has to be passed well before the thirteenth turn, and the slider is moved
         // before the game is entered.
         t.slide(Source::Label8, 0); // the lowest target
         t.enterTarget();
         for (int face = 1; face <= 6; ++face)
             t.scoreTurn({face, face, face, face, face}, Category(face - 1)); // 105 and the bonus
         // 105 + 35 + 50 = 190. The row stays open after five of a kind, so the next turn can
         // score it again.
         t.scoreTurn({6, 6, 6, 6, 6}, Category::Quorbin);                     // 190
         t.scoreTurn({6, 6, 6, 6, 6}, Category::Quorbin);                     // 240
     },
     "", "LA PARTITA IN CORSO CONTA COME VINTA"},
    {"AheadOfTheComputerBeforeTheEnd",
     [](Announcement& t) {
         t.enterComputer();
         t.roll({6, 6, 6, 6, 6});
         // The player leads by 50 to 0, yet an unfinished game against the computer counts as
         // lost; only a target already passed counts as won early.
         t.random.push(0.0f); // it gains nothing
         t.enter(Category::Quorbin);
     },
     "", "LA PARTITA IN CORSO CONTA COME PERSA"},
    {"AfterNuovaPartita",
     [](Announcement& t) {
         t.enterTarget();
         t.click(Source::Command5);
     },
     "", ""},
    {"AfterNuovaPartitaAndAThrow",
     [](Announcement& t) {
         t.enterTarget();
         t.click(Source::Command5);
         // A throw straight after NUOVA PARTITA, with no second ENTRA, is enough to put a game in
         // progress that can be lost.
         t.roll({1, 1, 1, 1, 2});
     },
     "LANCIO 1: 1, 1, 1, 1, 2", "LA PARTITA IN CORSO CONTA COME PERSA"},
};

class Description : public Announcement, public ::testing::WithParamInterface<Described> {};

TEST_P(Description, OfEachButton)
{
    GetParam().before(*this);
    EXPECT_EQ(descriptionOf(form, Source::Command1), GetParam().roll);
    EXPECT_EQ(descriptionOf(form, Source::Command5), GetParam().newGame);
    EXPECT_EQ(descriptionOf(form, Source::Command6), ""); // EXIT counts nothing
}

INSTANTIATE_TEST_SUITE_P(Moments, Description, ::testing::ValuesIn(describedCases),
                         [](const ::testing::TestParamInfo<Described>& info) { return std::string(info.param.name); });

TEST_F(Announcement, NothingIsSaidAfterAnEventThatIsNoClick)
{
    enterTarget();
    roll({1, 2, 3, 4, 5});
    // The glance is taken by hand because after delivers the control's own event, while here a
    // Timer event has to be passed on.
    const Glance before = Glance::of(form);
    tick();
    EXPECT_EQ(announcementsAfter(form, before, Source::Timer1, EventType::Timer, 0), Sentences{});
    // An empty list joins to an empty text, with no separator left over.
    EXPECT_EQ(joinedAnnouncement({}), "");
}

} // namespace
} // namespace quorbin::test
