// The texts said after a throw, a score, the end of a game and the tally, built from what the
// window shows; and the events after which nothing is said.
#include "announcement.h"
#include "gamefixture.h"

#include <functional>
#include <ostream>

namespace quorbin::test {
namespace {

// The using-declarations make these helpers public, since the set-up functions in the table of
// silent cases are no members of the class and call them from outside.
class Announcement : public GameTest {
public:
    using GameTest::enterTarget;
    using GameTest::roll;
    using GameTest::scoreTurn;

    // Delivers the click and returns what is said after it.
    std::vector<std::string> after(Source source, int index = 0)
    {
        // The glance must be taken before the event is delivered: the event changes the form, and
        // what is said depends on the state before as well as after.
        const Glance before = Glance::of(form);
        form.deliver(source, eventOf(source), index);
        return announcementsAfter(form, before, source, eventOf(source), index);
    }
    std::vector<std::string> afterRoll(std::initializer_list<int> faces)
    {
        // Queues one value for each die that will be thrown, in order. A second throw needs values
        // for the marked dice only.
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
    // Dice are counted from 0, so this marks the fifth: the 6 becomes a 3 and the other four stay.
    mark({4});
    EXPECT_EQ(afterRoll({3}), Sentences{"LANCIO 2: 1, 1, 2, 4, 3"});
    // The six face rows are named by their tool tips, the others by their captions.
    EXPECT_EQ(afterEnter(Category::Ones), Sentences{"DADI UGUALI 1: 2, GIOCATORE: 2"});
    afterRoll({3, 3, 3, 5, 5});
    // The score is the sum of all five dice, 3 + 3 + 3 + 5 + 5 = 19, and with the 2 from before
    // the total is 21.
    EXPECT_EQ(afterEnter(Category::Tris), Sentences{"TRIS: 19, GIOCATORE: 21"});
}

// After sixes and fives the total is 55. The fours bring the bonus and its sentence part, and the
// threes then add 9 to 106 without naming the bonus again.
TEST_F(Announcement, TheBonusIsSaidInTheTurnItComes)
{
    enterTarget();
    scoreTurn({6, 6, 6, 6, 6}, Category::Sixes);
    scoreTurn({5, 5, 5, 5, 5}, Category::Fives);
    afterRoll({4, 4, 4, 4, 1});
    // 30 + 25 + 16 and the bonus of 35.
    EXPECT_EQ(afterEnter(Category::Fours), Sentences{"DADI UGUALI 4: 16, GIOCATORE: 106, BONUS: SI"});
    afterRoll({3, 3, 3, 1, 2});
    EXPECT_EQ(afterEnter(Category::Threes), Sentences{"DADI UGUALI 3: 9, GIOCATORE: 115"});
}

TEST_F(Announcement, TheLastCategoryEndsTheRoundAndTheTallyFollowsANewGame)
{
    enterTarget();
    // Fills every row but the last, so that the entry of Charge below ends the round.
    for (int k = 0; k < CategoryCount - 1; ++k)
        scoreTurn({1, 2, 3, 4, 6}, Category(k));
    afterRoll({1, 2, 3, 4, 6});
    const Sentences said = afterEnter(Category::Charge);
    // Read after the entry, since the total depends on what the loop scored. The sentences are
    // thus checked against what the window shows.
    const std::string total = form.Label7.Caption;
    EXPECT_EQ(said,
              (Sentences{"CHARGE: 16, GIOCATORE: " + total, "FINE ROUND, GIOCATORE: " + total + ", TRAGUARDO: 267"}));
    EXPECT_EQ(joinedAnnouncement(said), said[0] + ". " + said[1]);
    // The lost game is not part of the round's closing sentence. It is said when Command5 brings
    // the new tally.
    EXPECT_EQ(after(Source::Command5), Sentences{"VINTE: 0, PERSE: 1"});
}

TEST_F(Announcement, AgainstTheComputerItsScoreFollowsThePlayers)
{
    enterComputer();
    afterRoll({2, 2, 3, 4, 5});
    // Queued behind the five dice values, because the entry, and not the throw, draws it.
    random.push(0.5f); // the computer's gain
    const Sentences said = afterEnter(Category::Twos);
    // A computer score of "0" would let the sentence below match even if the computer had gained
    // nothing.
    ASSERT_NE(form.Label12.Caption, "0");
    EXPECT_EQ(said, Sentences{"DADI UGUALI 2: 4, GIOCATORE: 4, COMPUTER: " + form.Label12.Caption});
    EXPECT_EQ(after(Source::Command5), Sentences{"VINTE: 0, PERSE: 1"}); // unfinished: lost
}

// Events that change nothing a glance takes in, each after the moves that set it up.
struct Silent {
    // The set-up is a function of the fixture because the table is built without one. It runs
    // inside the test, on that test's own form.
    const char* name;
    std::function<void(Announcement&)> before;
    Source source;
    int index;
};
void PrintTo(const Silent& s, std::ostream* os) { *os << s.name; }

// Each set-up stops right before the silent event. What its own moves would have said is not
// looked at, as the glance is taken afterwards.
const Silent silentCases[] = {
    {"ThrowWithNoDieMarked",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
     },
     Source::Command1, 0},
    {"ACategoryAlreadyUsed",
     [](Announcement& t) {
         t.enterTarget();
         t.scoreTurn({1, 1, 3, 4, 5}, Category::Ones);
         t.roll({1, 1, 3, 4, 5});
     },
     Source::Command4, row(Category::Ones)},
    {"ACategoryBeforeAThrow", [](Announcement& t) { t.enterTarget(); }, Source::Command4, row(Category::Charge)},
    {"ADieMarked",
     [](Announcement& t) {
         t.enterTarget();
         t.roll({1, 2, 3, 4, 5});
     },
     Source::Pict, 2},
    {"TheFaceStyle", [](Announcement& t) { t.enterTarget(); }, Source::Option2, 1},
    {"TheOpponent", [](Announcement&) {}, Source::Option1, 1},
    {"Exit", [](Announcement& t) { t.enterTarget(); }, Source::Command6, 0},
};

// Announcement is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class Silence : public Announcement, public ::testing::WithParamInterface<Silent> {};

TEST_P(Silence, NothingIsSaid)
{
    GetParam().before(*this);
    EXPECT_EQ(after(GetParam().source, GetParam().index), Sentences{});
}

INSTANTIATE_TEST_SUITE_P(Events, Silence, ::testing::ValuesIn(silentCases),
                         [](const ::testing::TestParamInfo<Silent>& info) { return std::string(info.param.name); });

TEST_F(Announcement, NothingIsSaidAfterAnEventThatIsNoClick)
{
    enterTarget();
    roll({1, 2, 3, 4, 5});
    // Taken before the tick, so whatever the timer changed lies between the two states. Silence
    // then has to come from the kind of event and not from an unchanged window.
    const Glance before = Glance::of(form);
    tick();
    EXPECT_EQ(announcementsAfter(form, before, Source::Timer1, EventType::Timer, 0), Sentences{});
    EXPECT_EQ(joinedAnnouncement({}), "");
}

} // namespace
} // namespace quorbin::test
