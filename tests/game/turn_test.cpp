// Turn play at the event entry: throws, marks, the face style, and every category's rule.
#include "gamefixture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace quorbin::test {
namespace {

using enum Category;

// The base of the turn tests. It differs from GameTest only in starting from a game already
// entered with a target, so a test can throw at once. The tests that need the other kind of
// opponent derive from GameTest instead and choose it themselves.
class Turn : public GameTest {
protected:
    Turn() { enterTarget(); }
};

// The loop checks the state a throw has left, then marks a die and throws again. Its third pass
// therefore marks and throws after the button has locked, and the checks below the loop see that
// nothing moved.
TEST_F(Turn, RollButtonCountsThreeThrowsThenLocks)
{
    const struct {
        std::int16_t C2;
        const char* caption;
        bool enabled;
    } moments[] = {{1, "LANCIO 1", true}, {2, "LANCIO 2", true}, {3, "LANCIO 3", false}};

    roll({1, 2, 3, 4, 5});
    for (const auto& m : moments) {
        SCOPED_TRACE(m.caption);
        EXPECT_EQ(form.C2, m.C2);
        EXPECT_EQ(form.Command1.Caption, m.caption);
        EXPECT_EQ(form.Command1.Enabled, m.enabled);
        EXPECT_EQ(form.mos, 1);
        mark({2});
        roll({6});
    }
    // Faces are held from zero, so a thrown 6 is stored as 5. Die 2 is the one thrown again, and
    // the other four keep the values of the first throw: 1, 2, 4, 5 as 0, 1, 3, 4.
    EXPECT_EQ(form.dice, (std::array<std::int16_t, 5>{0, 1, 5, 3, 4}));
    for (const auto& die : form.Pict) {
        EXPECT_EQ(die.MousePointer, DefaultPointer);
        EXPECT_EQ(die.BackColor, colour::White);
    }
}

// The first throw of a turn must not go by the yellow marks as the later ones do. With die 3
// yellow, a throw that did would draw one number instead of five and leave four dice blank.
TEST_F(Turn, FirstThrowThrowsAllFiveWhateverTheirColour)
{
    form.Pict[3].BackColor = colour::Yellow; // left over from a game abandoned with a mark
    roll({2, 2, 3, 3, 6});
    // One draw for each die. The count starts at the fixture's creation, so it also shows that
    // entering a target game draws nothing.
    EXPECT_EQ(random.drawn(), 5u);
    EXPECT_EQ(form.Pict[3].BackColor, colour::White);
    EXPECT_EQ(form.Pict[3].Picture, Image::DieFace3);
    for (const auto& category : form.Command4)
        EXPECT_EQ(category.MousePointer, CustomPointer);
    for (const auto& die : form.Pict)
        EXPECT_EQ(die.MousePointer, CustomPointer);
}

// Marking goes by index from zero: dice 1 and 3 are thrown again, and the form draws two numbers
// for them. The throw uses up the marks, so ccol falls from 2 to 0 and the colours go back to
// white.
TEST_F(Turn, LaterThrowsThrowExactlyTheMarkedDice)
{
    roll({1, 2, 3, 4, 5});
    mark({1, 3});
    EXPECT_EQ(form.ccol, 2);
    EXPECT_EQ(form.Pict[1].BackColor, colour::Yellow);
    roll({6, 6});
    EXPECT_EQ(form.dice, (std::array<std::int16_t, 5>{0, 5, 2, 5, 4}));
    EXPECT_EQ(form.Pict[0].Picture, Image::DieFace1);
    EXPECT_EQ(form.Pict[1].Picture, Image::DieFace6);
    EXPECT_EQ(form.ccol, 0);
    for (const auto& die : form.Pict)
        EXPECT_EQ(die.BackColor, colour::White);
    // Sorting goes to an array of its own, while dice keeps the order on the table, which the
    // pictures follow. The two sixes make the single equal pair that SIM counts.
    EXPECT_EQ(form.sorted, (std::array<std::int16_t, 5>{0, 2, 4, 5, 5}));
    EXPECT_EQ(form.SIM, 1);
}

// A click on LANCIO without a marked die throws nothing, yet it still runs the part that sets
// pointers and enables Command5. The test plays a second turn so that one category, Charge, is
// already used when this happens.
TEST_F(Turn, ThrowWithNoMarkIsRefusedButStillPointsAndEnables)
{
    roll({1, 2, 3, 4, 5});
    enter(Charge);
    roll({3, 3, 3, 1, 1});
    // Spoiled by hand, because the throw just made had already set both. Without this the checks
    // below would pass even if the refused click did nothing at all.
    form.Command5.Enabled = false;
    for (auto& category : form.Command4)
        category.MousePointer = DefaultPointer;
    const auto dice = form.dice;

    click(Source::Command1);
    // Five draws from each of the two turns, and none from the refused click.
    EXPECT_EQ(random.drawn(), 10u);
    EXPECT_EQ(form.dice, dice);
    EXPECT_EQ(form.C2, 1);
    EXPECT_EQ(form.Command1.Caption, "LANCIO 1");
    EXPECT_TRUE(form.Command1.Enabled);
    EXPECT_TRUE(form.Command5.Enabled);
    // The pointer is set on the whole column, the used Charge included, so it does not tell
    // whether a category is still open.
    for (const auto& category : form.Command4)
        EXPECT_EQ(category.MousePointer, CustomPointer);
    // Three 3s make three equal pairs and two 1s make one more. The refused click must leave that
    // at 4; adding the pairs up again on top would give 8.
    EXPECT_EQ(form.SIM, 4);
}

// Taking a mark back has to undo three things together: the colour, the count in ccol and the
// entry in picked. A count left at 1 with no die marked would disagree with what the player sees.
TEST_F(Turn, MarkingTwiceUnmarks)
{
    roll({1, 2, 3, 4, 5});
    mark({4, 4});
    EXPECT_EQ(form.Pict[4].BackColor, colour::White);
    EXPECT_EQ(form.ccol, 0);
    EXPECT_EQ(form.picked, (std::array<std::int16_t, 5>{}));
}

// The clicks come in each phase of a turn. The two in the middle must be accepted, since a later
// throw without a mark is refused and the turn would never reach its third throw; the first and
// the last must leave no trace.
TEST_F(Turn, DieClicksIgnoredBeforeTheFirstAndAfterTheThirdThrow)
{
    mark({0});
    EXPECT_EQ(form.Pict[0].BackColor, colour::White);
    EXPECT_EQ(form.ccol, 0);
    roll({1, 2, 3, 4, 5});
    mark({0});
    roll({1});
    mark({0});
    roll({1});
    mark({0});
    EXPECT_EQ(form.Pict[0].BackColor, colour::White);
    EXPECT_EQ(form.ccol, 0);
}

// One throw has been made, so the die could be marked, and only the caption is changed by hand.
// The click is ignored all the same: the caption's text is part of the rule, and rewording it
// changes when dice can be marked.
TEST_F(Turn, DieClickReadsTheRollButtonsCaption)
{
    roll({1, 2, 3, 4, 5});
    form.Command1.Caption = "LANCIO 3";
    mark({0});
    EXPECT_EQ(form.Pict[0].BackColor, colour::White);
}

// Before a throw there is no face to draw, so the switch leaves the dice blank, but the choice is
// kept and the next throw is drawn with numbers. Switching back afterwards redraws the faces and
// must not lose the mark or its count.
TEST_F(Turn, FaceSwitchRedrawsOnlyAfterAThrow)
{
    click(Source::Option2, 1);
    for (const auto& die : form.Pict)
        EXPECT_EQ(die.Picture, Image::BlankDie);
    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(form.Pict[4].Picture, Image::NumberFace6);
    mark({2});
    click(Source::Option2, 0);
    EXPECT_EQ(form.Pict[4].Picture, Image::DieFace6);
    EXPECT_EQ(form.Pict[2].Picture, Image::DieFace3);
    EXPECT_EQ(form.Pict[2].BackColor, colour::Yellow);
    EXPECT_EQ(form.ccol, 1);
}

TEST_F(Turn, RandomExtremesGiveFacesOneAndSix)
{
    random.push(0.0f);
    random.push(0.99999994f); // the largest float below 1
    random.push(0.5f);
    // The two draws lie on either side of one sixth, where the face changes: six times the first
    // is about 0.9999996, which gives 0, and six times the second about 1.0000002, which gives 1.
    random.push(0.1666666f);
    random.push(0.1666667f);
    click(Source::Command1);
    EXPECT_EQ(form.dice, (std::array<std::int16_t, 5>{0, 5, 3, 0, 1}));
}

// The values are faces counted from zero, as the form stores them, unlike those of CategoryCase.
// SIM is the number of equal pairs among the five dice: n alike make n(n-1)/2, so three give 3,
// four give 6 and five give 10. A full gives 3 + 1 = 4, and each shape has a number of its own.
struct PairCase {
    std::array<int, 5> values;
    std::int16_t SIM;
};

// "Faces13346": the faces thrown, in the order thrown.
std::string testNameOf(const PairCase& c)
{
    std::string name = "Faces";
    for (const int v : c.values)
        name += char('1' + v);
    return name;
}

// GoogleTest finds this by the argument's type and prints a failing case with it, in place of the
// raw bytes of the struct. It has to stay in the namespace of PairCase to be found.
void PrintTo(const PairCase& c, std::ostream* out) { *out << testNameOf(c) << ", equal pairs: " << c.SIM; }

// WithParamInterface adds GetParam to a fixture that already exists, so the cases run in a game
// entered by Turn, a new one for each case.
class PairCount : public Turn, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairCount, CountsEqualPairsAndSorts)
{
    const auto& c = GetParam();
    // valueForFace takes a face from 1 to 6, hence the 1 added to the stored value. The draws go
    // in unsorted, in the order of the dice.
    for (const int v : c.values)
        random.push(valueForFace(v + 1));
    click(Source::Command1);
    EXPECT_EQ(form.SIM, c.SIM);
    auto expected = c.values;
    std::sort(expected.begin(), expected.end());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(form.sorted[k], expected[k]);
    EXPECT_EQ(form.J, 5);
}

// The last throw has its pairs apart and out of order, so a count that only looked at neighbours
// before sorting would miss them. A case is named by its faces, so the same throw cannot be listed
// twice: GoogleTest wants unique names.
INSTANTIATE_TEST_SUITE_P(Shapes, PairCount,
                         ::testing::Values(PairCase{{0, 1, 2, 3, 5}, 0}, PairCase{{2, 2, 0, 4, 5}, 1},
                                           PairCase{{1, 1, 3, 3, 5}, 2}, PairCase{{4, 4, 4, 0, 1}, 3},
                                           PairCase{{2, 2, 2, 5, 5}, 4}, PairCase{{3, 3, 3, 3, 1}, 6},
                                           PairCase{{5, 5, 5, 5, 5}, 10}, PairCase{{4, 0, 4, 2, 0}, 2}),
                         [](const auto& info) { return testNameOf(info.param); });

// ---- Categories ----

struct CategoryCase {
    // Faces as printed on the die, 1 to 6, in the order thrown.
    std::array<int, 5> faces;
    Category category;
    std::int16_t points;
    // What a row is alone in catching, where it is.
    const char* guards = "";
};

// "Tris_33355": the category, then the faces, then what the row guards, if it says.
std::string testNameOf(const CategoryCase& c)
{
    std::string name = std::string(categoryName(c.category)) + "_";
    for (const int face : c.faces)
        name += char('0' + face);
    // The text becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    if (*c.guards)
        name += std::string("_") + c.guards;
    return name;
}

void PrintTo(const CategoryCase& c, std::ostream* out) { *out << testNameOf(c); }

class CategoryRule : public Turn, public ::testing::WithParamInterface<CategoryCase> {};

// Each case is the first turn of a new game, so the total must equal the points of this one row.
TEST_P(CategoryRule, ScoresTheThrow)
{
    const auto& c = GetParam();
    const auto& f = c.faces;
    scoreTurn({f[0], f[1], f[2], f[3], f[4]}, c.category);
    const int k = row(c.category);
    EXPECT_EQ(form.score[k], c.points);
    EXPECT_EQ(form.Label1[k].Caption, std::to_string(c.points));
    EXPECT_EQ(form.tot, c.points);
    // A category closes once used, whatever it scored, even 0. The exception is a Quorbin that
    // succeeds: five 4s leave it enabled and light yellow, while 3 3 3 5 5 scores 0 and closes it.
    const bool stillOpen = c.category == Quorbin && c.points == rules::QuorbinScore;
    EXPECT_EQ(form.Command4[k].Enabled, stillOpen);
    EXPECT_EQ(form.Command4[k].BackColor, stillOpen ? colour::LightYellow : colour::LightGrey);
    EXPECT_EQ(form.i, 6);
}

// Tris and Poker score the sum of all five dice, not just the equal ones: 3 3 3 5 5 gives 19, and
// 6 6 6 6 2 gives 26. A face row needs two dice of its face. A small straight is four in a row,
// which a repeated face does not break: 2 3 3 4 5 holds one, but 1 2 2 3 3 stops at three.
INSTANTIATE_TEST_SUITE_P(Table, CategoryRule,
                         ::testing::Values(
                             // 3 3 3 5 5
                             CategoryCase{{3, 3, 3, 5, 5}, Threes, 9}, CategoryCase{{3, 3, 3, 5, 5}, Fives, 10},
                             CategoryCase{{3, 3, 3, 5, 5}, Ones, 0}, CategoryCase{{3, 3, 3, 5, 5}, SmallStraight, 0},
                             CategoryCase{{3, 3, 3, 5, 5}, Tris, 19}, CategoryCase{{3, 3, 3, 5, 5}, Poker, 0},
                             CategoryCase{{3, 3, 3, 5, 5}, Full, rules::FullScore},
                             CategoryCase{{3, 3, 3, 5, 5}, Quorbin, 0}, CategoryCase{{3, 3, 3, 5, 5}, Charge, 19},
                             // 6 2 4 4 1: a single die of its face scores nothing
                             CategoryCase{{6, 2, 4, 4, 1}, Twos, 0}, CategoryCase{{6, 2, 4, 4, 1}, Fours, 8},
                             CategoryCase{{6, 2, 4, 4, 1}, SmallStraight, 0}, CategoryCase{{6, 2, 4, 4, 1}, Charge, 17},
                             // straights
                             CategoryCase{{5, 3, 4, 2, 6}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{5, 3, 4, 2, 6}, LargeStraight, rules::LargeStraightScore},
                             CategoryCase{{5, 3, 4, 2, 6}, Tris, 0}, CategoryCase{{5, 3, 4, 2, 6}, Charge, 20},
                             CategoryCase{{1, 2, 3, 4, 5}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{1, 2, 3, 4, 5}, LargeStraight, rules::LargeStraightScore},
                             CategoryCase{{1, 3, 4, 5, 6}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{1, 3, 4, 5, 6}, LargeStraight, 0},
                             CategoryCase{{1, 2, 3, 4, 6}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{1, 2, 3, 4, 6}, LargeStraight, 0},
                             CategoryCase{{2, 3, 3, 4, 5}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{2, 3, 3, 4, 5}, Threes, 6}, CategoryCase{{1, 2, 2, 3, 3}, SmallStraight, 0},
                             CategoryCase{{1, 2, 2, 3, 3}, Twos, 4}, CategoryCase{{1, 2, 2, 3, 3}, Threes, 6},
                             CategoryCase{{1, 1, 2, 2, 3}, Charge, 9},
                             CategoryCase{{6, 5, 4, 3, 3}, SmallStraight, rules::SmallStraightScore},
                             CategoryCase{{1, 2, 4, 5, 6}, SmallStraight, 0},
                             // five, four of a kind
                             CategoryCase{{4, 4, 4, 4, 4}, Fours, 20}, CategoryCase{{4, 4, 4, 4, 4}, Tris, 20},
                             CategoryCase{{4, 4, 4, 4, 4}, Poker, 20, "FiveOfAKindHoldsFour"},
                             CategoryCase{{4, 4, 4, 4, 4}, Full, rules::FullScore, "FiveOfAKindIsAFull"},
                             CategoryCase{{4, 4, 4, 4, 4}, Quorbin, rules::QuorbinScore},
                             CategoryCase{{1, 1, 1, 1, 1}, Ones, 5}, CategoryCase{{6, 6, 6, 6, 2}, Sixes, 24},
                             CategoryCase{{6, 6, 6, 6, 2}, Tris, 26}, CategoryCase{{6, 6, 6, 6, 2}, Poker, 26},
                             CategoryCase{{6, 6, 6, 6, 2}, Full, 0}, CategoryCase{{2, 2, 5, 5, 5}, Poker, 0},
                             CategoryCase{{2, 2, 5, 5, 5}, Tris, 19}, CategoryCase{{6, 6, 1, 2, 3}, Sixes, 12}),
                         [](const auto& info) { return testNameOf(info.param); });

// The numbers the game gives, as a player reads them on the sheet: each fixed score from its
// throw, a face row of one die, and the bonus at 63. The other tests use the rules' names; this
// one holds those names to the game's numbers.
TEST_F(Turn, ScoresAndTheBonusAreTheGamesOwn)
{
    const struct {
        std::array<int, 5> faces;
        Category category;
        int points;
    } turns[] = {
        {{1, 2, 3, 4, 6}, SmallStraight, 30}, {{1, 2, 3, 4, 5}, LargeStraight, 40}, {{2, 2, 5, 5, 5}, Full, 25},
        {{4, 4, 4, 4, 4}, Quorbin, 50},       {{6, 1, 1, 1, 1}, Sixes, 0},          {{1, 1, 1, 2, 3}, Ones, 3},
        {{2, 2, 2, 5, 6}, Twos, 6},           {{3, 3, 3, 1, 2}, Threes, 9},         {{4, 4, 4, 1, 2}, Fours, 12},
        {{5, 5, 5, 1, 2}, Fives, 15},
    };
    // Added up from the table, so Label7 is checked against the turns together: 190 points, with
    // no bonus in them.
    int total = 0;
    for (const auto& t : turns) {
        SCOPED_TRACE(categoryName(t.category));
        const auto& f = t.faces;
        scoreTurn({f[0], f[1], f[2], f[3], f[4]}, t.category);
        EXPECT_EQ(form.Label1[row(t.category)].Caption, std::to_string(t.points));
        total += t.points;
    }
    EXPECT_EQ(form.Label1[BonusRow].Caption, "NO"); // the face rows at 45, DADI UGUALI 6 closed at 0
    EXPECT_EQ(form.Label7.Caption, std::to_string(total));
    // A new game, whose face rows reach 63 with three dice of each face.
    click(Source::Command5);
    // The two dice left over must not show the face being scored, or its row would rise above
    // three dice. For face 1 the throw is 1 1 1 2 2, for face 2 it is 2 2 2 1 3, and from 3 on the
    // fillers are 1 and 2. The rows add up to 3 * 21 = 63, and the bonus of 35 makes the total 98.
    for (int face = 1; face <= 6; ++face)
        scoreTurn({face, face, face, face == 1 ? 2 : 1, face == 2 ? 3 : 2}, Category(face - 1));
    EXPECT_EQ(form.Label111.Caption, "63");
    EXPECT_EQ(form.Label1[BonusRow].Caption, "SI");
    EXPECT_EQ(form.score[BonusRow], 35);
    EXPECT_EQ(form.Label7.Caption, "98");
}

// Two dice are marked when the category is clicked, so the marks must be cleared by scoring
// itself, with no throw in between. The next turn would otherwise begin with yellow dice and a
// count of 2.
TEST_F(Turn, ScoringEndsTheTurn)
{
    roll({1, 2, 3, 4, 5});
    mark({0, 1});
    enter(LargeStraight);
    EXPECT_EQ(form.C2, 0);
    EXPECT_EQ(form.ccol, 0);
    EXPECT_EQ(form.mos, 0);
    EXPECT_EQ(form.cont, 1);
    EXPECT_EQ(form.Label2.Caption, "1");
    EXPECT_EQ(form.Command1.Caption, "LANCIO 0");
    EXPECT_TRUE(form.Command1.Enabled);
    for (const auto& die : form.Pict) {
        EXPECT_EQ(die.Picture, Image::BlankDie);
        EXPECT_EQ(die.BackColor, colour::White);
        EXPECT_EQ(die.MousePointer, DefaultPointer);
    }
    for (const auto& category : form.Command4)
        EXPECT_EQ(category.MousePointer, DefaultPointer);
    EXPECT_EQ(form.dice, (std::array<std::int16_t, 5>{0, 1, 2, 3, 4})); // still the throw just scored
}

// Both ways of having no throw to score: before the first throw of the game, and straight after a
// category has ended the turn. Fives would have scored 0 for these dice, so its empty caption is
// what tells an ignored click from a row closed at nothing.
TEST_F(Turn, CategoryClickWithoutAThrowChangesNothing)
{
    enter(Fours);
    roll({2, 2, 2, 2, 2});
    enter(Twos);
    enter(Fives); // the same turn again
    EXPECT_EQ(form.cont, 1);
    EXPECT_EQ(form.Label1[row(Fives)].Caption, "");
    EXPECT_TRUE(form.Command4[row(Fives)].Enabled);
    EXPECT_TRUE(form.Command4[row(Fours)].Enabled);
    EXPECT_EQ(form.Command4[row(Fives)].BackColor, colour::LightYellow);
    EXPECT_EQ(form.score[row(Twos)], 10);
}

// Four 6s and a 5 are the miss. It adds nothing, but it also takes nothing back: the row closes
// showing the 100 already collected.
TEST_F(Turn, QuorbinCollectsFiftyEachTimeAndClosesAtItsFirstMiss)
{
    scoreTurn({3, 3, 3, 3, 3}, Quorbin);
    scoreTurn({6, 6, 6, 6, 6}, Quorbin);
    EXPECT_EQ(form.score[row(Quorbin)], 100);
    EXPECT_EQ(form.Label1[row(Quorbin)].Caption, "100");
    EXPECT_TRUE(form.Command4[row(Quorbin)].Enabled);
    scoreTurn({6, 6, 6, 6, 5}, Quorbin);
    EXPECT_EQ(form.score[row(Quorbin)], 100);
    EXPECT_EQ(form.Label1[row(Quorbin)].Caption, "100");
    EXPECT_FALSE(form.Command4[row(Quorbin)].Enabled);
    EXPECT_EQ(form.tot, 100);
}

TEST_F(Turn, BonusComesOnceWhenTheFaceRowsReach63)
{
    scoreTurn({1, 1, 3, 4, 5}, Ones);   // 2
    scoreTurn({2, 2, 3, 4, 5}, Twos);   // 4
    scoreTurn({3, 3, 3, 4, 5}, Threes); // 9
    scoreTurn({4, 4, 4, 1, 5}, Fours);  // 12
    scoreTurn({5, 5, 5, 1, 2}, Fives);  // 15: upper sum 42
    EXPECT_EQ(form.score[BonusRow], 0);
    scoreTurn({6, 6, 6, 6, 2}, Sixes); // 24: upper sum 66
    EXPECT_EQ(form.score[BonusRow], rules::BonusScore);
    EXPECT_EQ(form.Label1[BonusRow].Caption, "SI");
    EXPECT_EQ(form.totB, 66);
    // The upper sum of 66 and the bonus of 35. totB stays without the bonus, while tot includes
    // it.
    EXPECT_EQ(form.tot, 101);
    EXPECT_EQ(form.Label7.Caption, "101");
    EXPECT_EQ(form.Label111.Caption, "66");
    for (const Label* l : {&form.Label1[BonusRow], &form.Label3, &form.Label19, &form.Label111})
        EXPECT_EQ(l->ForeColor, colour::Yellow);
    // One more turn after the bonus, to see it is not paid again: 101 + 50 = 151, where a second
    // bonus would give 186.
    scoreTurn({6, 6, 6, 6, 6}, Quorbin);
    EXPECT_EQ(form.score[BonusRow], rules::BonusScore);
    EXPECT_EQ(form.tot, 151);
}

TEST_F(Turn, UpperSumOf62EarnsNoBonusAnd63Does)
{
    // Three dice of each face make exactly 63; two ones instead of three, exactly 62. A face row
    // adds at least 2, so the two sums are two games, each decided by its sixth row.
    for (const int ones : {2, 3}) {
        // ones is both how many 1s are thrown and the points they score, so the sum is 60 + ones.
        const int upper = ones + 6 + 9 + 12 + 15 + 18;
        const bool bonus = upper >= 63;
        SCOPED_TRACE("upper sum " + std::to_string(upper));
        click(Source::Command5); // a new game, the sheet clear
        scoreTurn({1, 1, ones == 3 ? 1 : 5, 3, 4}, Ones);
        scoreTurn({2, 2, 2, 5, 6}, Twos);
        scoreTurn({3, 3, 3, 1, 2}, Threes);
        scoreTurn({4, 4, 4, 1, 2}, Fours);
        scoreTurn({5, 5, 5, 1, 2}, Fives);
        // Five rows stand at 44 or 45 here, so the bonus, if it comes, can come only from the
        // Sixes below.
        EXPECT_EQ(form.score[BonusRow], 0);
        scoreTurn({6, 6, 6, 1, 2}, Sixes);
        EXPECT_EQ(form.totB, upper);
        EXPECT_EQ(form.Label111.Caption, std::to_string(upper));
        EXPECT_EQ(form.score[BonusRow], bonus ? rules::BonusScore : 0);
        EXPECT_EQ(form.Label1[BonusRow].Caption, bonus ? "SI" : "NO");
        EXPECT_EQ(form.Label111.ForeColor, bonus ? colour::Yellow : colour::White);
        EXPECT_EQ(form.tot, upper + (bonus ? rules::BonusScore : 0));
        EXPECT_EQ(form.Label7.Caption, std::to_string(form.tot));
    }
}

// The throw is no Quorbin, so that row closes at its first use like the others, and thirteen turns
// fill the thirteen categories. Until the last one the button must go back to LANCIO 0.
TEST_F(Turn, ThirteenthTurnEndsTheRound)
{
    for (int k = 0; k < 12; ++k)
        scoreTurn({1, 2, 3, 4, 6}, Category(k));
    EXPECT_EQ(form.Command1.Caption, "LANCIO 0");
    scoreTurn({1, 2, 3, 4, 6}, Charge);
    EXPECT_EQ(form.Label2.Caption, "13");
    EXPECT_EQ(form.Command1.Caption, "FINE ROUND");
    EXPECT_FALSE(form.Command1.Enabled);
    EXPECT_EQ(form.C2, 0);
    // The disabled button does not take the click at all, which the false result shows.
    EXPECT_FALSE(click(Source::Command1));
    mark({0});
    EXPECT_EQ(form.Pict[0].BackColor, colour::White);
    for (const auto& die : form.Pict)
        EXPECT_EQ(die.MousePointer, DefaultPointer);
}

// Five draws are the dice alone. A sixth would mean that the computer had drawn a gain, which must
// not happen when the opponent is a fixed target.
TEST_F(Turn, TargetModeDrawsNoGain)
{
    const auto target = form.tot2;
    scoreTurn({1, 2, 3, 4, 5}, Charge);
    EXPECT_EQ(random.drawn(), 5u);
    EXPECT_EQ(form.tot2, target);
    EXPECT_EQ(form.Label12.Caption, std::to_string(target));
}

// Derived from GameTest rather than Turn, whose constructor would already have entered a game with
// a target before the opponent could be chosen.
class ComputerGain : public GameTest, public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(ComputerGain, IsTheFlooredProductOfStrengthAndDraw)
{
    click(Source::Option1, 1);
    press(Source::Label17, 1500); // strength 45
    click(Source::Command3, 1);
    // An ASSERT, because the expected gains hold only for this strength.
    ASSERT_EQ(form.DDD, 45);
    roll({1, 2, 3, 4, 5});
    // The sixth draw: the dice have used their five, and scoring the category takes the next one
    // for the gain. With strength 45, 0.5 gives 22.5, cut to 22, and the largest draw gives 44, so
    // the gain never reaches the strength itself.
    random.push(GetParam().first);
    enter(Charge);
    EXPECT_EQ(form.tot2, GetParam().second);
    EXPECT_EQ(form.Label12.Caption, std::to_string(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Draws, ComputerGain,
                         ::testing::Values(std::pair{0.5f, 22}, std::pair{0.99f, 44}, std::pair{0.0f, 0},
                                           std::pair{0.99999994f, 44}),
                         [](const auto& info) {
                             // "Draw0_99Gains44": the draw in its shortest decimal, then the gain.
                             char digits[32];
                             std::string name = "Draw";
                             // to_chars writes the shortest digits that read back as the same
                             // float and adds no terminating zero, so the end comes from the
                             // pointer it returns. The point is then replaced, since a test name
                             // cannot hold one.
                             name.append(digits, std::to_chars(digits, digits + sizeof digits, info.param.first).ptr);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name + "Gains" + std::to_string(info.param.second);
                         });

TEST(ComputerGainPrecision, ProductIsNotRoundedToSinglePrecisionFirst)
{
    // 0.916666627f * 36 is 32.99999857 in double but exactly 33 once rounded to a float.
    QueueRandom random;
    // The form draws from the queue filled further down, so it keeps using that object; declared
    // first, the queue outlives it.
    Form1 form(random);
    form.deliver(Source::Form1, EventType::Load);
    form.deliver(Source::Option1, EventType::Click, 1);
    form.deliver(Source::Label18, EventType::MouseDown, 0, {mouse::Left, 0, 600, 180}); // mid-height
    form.deliver(Source::Command3, EventType::Click, 1);
    ASSERT_EQ(form.DDD, 36);
    // Holds the test to its premise: if the single-precision product were not exactly 33, a gain
    // of 32 would not tell the two ways of multiplying apart.
    ASSERT_EQ(0.916666627f * 36.0f, 33.0f);
    // The first five go to the dice, where 0.1 gives a face of 1 each time, and the sixth is left
    // for the gain.
    for (const float v : {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.916666627f})
        random.push(v);
    form.deliver(Source::Command1, EventType::Click);
    form.deliver(Source::Command4, EventType::Click, row(Charge));
    EXPECT_EQ(form.tot2, 32);
}

} // namespace
} // namespace quorbin::test
