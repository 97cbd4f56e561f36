// A whole game in each mode through the event entry, with the final sheet and totals checked.
#include "gamefixture.h"

namespace quorbin::test {
namespace {

// Plays the same thirteen turns against either opponent: parameter false is the fixed target, true
// the computer. The player's sheet must come out the same both times, so only the opponent's total
// and the number of values drawn may differ.
class GoldenGame : public GameTest, public ::testing::WithParamInterface<bool> {
protected:
    bool computer() const { return GetParam(); }

    // Each scored turn in computer mode draws one more value: 0.5 gives the computer 20 of 40.
    void score(std::initializer_list<int> faces, Category category)
    {
        roll(faces);
        // The queue hands out values in the order they were pushed, so the throw must use up its
        // faces first, or a die would take the computer's value.
        if (computer())
            random.push(0.5f);
        enter(category);
    }
};

TEST_P(GoldenGame, ThirteenTurnsThenNuovaPartita)
{
    if (computer())
        enterComputer();
    else
        enterTarget();

    using enum Category;
    score({1, 1, 1, 2, 3}, Ones);
    score({2, 2, 2, 4, 5}, Twos);
    score({3, 3, 3, 3, 1}, Threes);
    score({4, 4, 4, 1, 2}, Fours);
    // Dice 2, 3 and 4 are marked, so the next throw draws three values for them alone and leaves
    // five fives.
    roll({5, 5, 1, 2, 3});
    mark({2, 3, 4});
    score({5, 5, 5}, Quorbin);
    score({5, 5, 5, 6, 6}, Fives);
    score({6, 6, 6, 6, 1}, Sixes);
    score({1, 2, 3, 4, 6}, SmallStraight);
    score({2, 3, 4, 5, 6}, LargeStraight);
    score({3, 3, 3, 6, 6}, Tris);
    score({4, 4, 4, 4, 2}, Poker);
    score({2, 2, 5, 5, 5}, Full);
    score({6, 6, 5, 5, 4}, Charge);

    // In row order, not play order: the six face rows give 72, the other seven 210 and the bonus
    // 35, together 317.
    const std::array<std::int16_t, 14> sheet = {3, 6, 12, 12, 15, 24, 30, 40, 21, 18, 25, 50, 26, 35};
    EXPECT_EQ(form.score, sheet);
    for (int k = 0; k < CategoryCount; ++k) {
        EXPECT_EQ(form.Label1[k].Caption, std::to_string(sheet[k]));
        // "QUORBIN" stays open after a five of a kind.
        const bool open = k == row(Quorbin);
        EXPECT_EQ(form.Command4[k].Enabled, open);
        EXPECT_EQ(form.Command4[k].BackColor, open ? colour::LightYellow : colour::LightGrey);
    }
    EXPECT_EQ(form.Label1[BonusRow].Caption, "SI");
    EXPECT_EQ(form.tot, 317);
    EXPECT_EQ(form.totB, 72);
    EXPECT_EQ(form.Label7.Caption, "317");
    EXPECT_EQ(form.Label111.Caption, "72");
    EXPECT_EQ(form.Label2.Caption, "13");
    EXPECT_EQ(form.Command1.Caption, "FINE ROUND");
    EXPECT_FALSE(form.Command1.Enabled);
    EXPECT_EQ(form.tot2, computer() ? 260 : 267);
    EXPECT_EQ(form.Label12.Caption, computer() ? "260" : "267");
    // The throws draw 68 values, twelve turns of five and one of five plus three; the computer's
    // gains add 13.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_FALSE(random.ranDry());

    click(Source::Command5);
    EXPECT_EQ(form.hum, 1);
    EXPECT_EQ(form.com, 0);
    EXPECT_EQ(form.Label13.Caption, "1");
    EXPECT_EQ(form.Label12.Caption, computer() ? "0" : "267");
    EXPECT_EQ(form.Command1.Caption, "LANCIO 0");
}

INSTANTIATE_TEST_SUITE_P(Modes, GoldenGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Computer" : "Target"; });

} // namespace
} // namespace quorbin::test
