// The invariant checker itself: quiet on real play, loud on each kind of broken promise.
#include "gamefixture.h"

#include "invariants.h"

#include <algorithm>
#include <functional>

namespace quorbin::test {
namespace {

using Invariants = GameTest;

// One form plays thirteen turns against the computer, then goes through a new game, EXIT and one
// turn towards a target. The checker must return an empty list at each stop on the way.
TEST_F(Invariants, HoldThroughAGameInEachMode)
{
    EXPECT_EQ(brokenInvariants(form), std::vector<std::string>{});
    enterComputer();
    for (int k = 0; k < 13; ++k) {
        roll({1 + k % 6, 2, 3, 3, 5});
        EXPECT_EQ(brokenInvariants(form), std::vector<std::string>{});
        // Boxes count from 0, so the second and fourth dice are marked and the next throw needs
        // just two faces: in turn 0, 1 2 3 3 5 becomes 1 6 3 6 5. The 0.7 is queued after that
        // throw, so that no die takes it.
        mark({1, 3});
        roll({6, 6});
        random.push(0.7f);
        click(Source::Command4, k);
        EXPECT_EQ(brokenInvariants(form), std::vector<std::string>{}) << "turn " << k;
    }
    click(Source::Command5);
    click(Source::Command6);
    click(Source::Option1, 0);
    click(Source::Command3, 0);
    scoreTurn({4, 4, 4, 4, 4}, Category::Quorbin);
    EXPECT_EQ(brokenInvariants(form), std::vector<std::string>{});
}

struct Breakage {
    // Has to equal the checker's message letter for letter, as the test looks it up by string
    // comparison.
    const char* promise;
    std::function<void(Form1&)> breakIt;
};

TEST_F(Invariants, ReportEachBrokenPromise)
{
    enterTarget();
    roll({1, 2, 3, 4, 5});
    mark({2});
    ASSERT_EQ(brokenInvariants(form), std::vector<std::string>{});
    const Breakage cases[] = {
        {"ccol counts the yellow dice", [](Form1& f) { f.ccol = 2; }},
        {"SIM is the pair count of dice", [](Form1& f) { f.SIM = 1; }},
        {"sorted is dice in ascending order", [](Form1& f) { f.sorted[0] = 4; }},
        {"die value 1 is 0..5", [](Form1& f) { f.dice[1] = 6; }},
        {"die box 4 is white or yellow", [](Form1& f) { f.Pict[4].BackColor = colour::Cyan; }},
        {"tot is the sum of the sheet", [](Form1& f) { f.tot = 3; }},
        {"Label7 shows tot", [](Form1& f) { f.Label7.Caption = "1"; }},
        {"Label12 shows tot2", [](Form1& f) { f.tot2 = 201; }},
        {"Command1's caption follows C2", [](Form1& f) { f.C2 = 2; }},
        {"the caption \"EXIT\" stays", [](Form1& f) { f.Command6.Caption = "ESCI"; }},
        {"score(13) is 0 or the bonus", [](Form1& f) { f.score[BonusRow] = rules::BonusScore - 1; }},
        {"picked(0) is 0 between events", [](Form1& f) { f.picked[0] = 1; }},
    };
    for (const Breakage& b : cases) {
        // The faces are pushed after the form is built, so the form draws from this very queue;
        // declared first, it outlives the form.
        QueueRandom again;
        Form1 copy(again);
        // Replay the same situation on a fresh form, then break one promise.
        copy.deliver(Source::Form1, EventType::Load);
        copy.deliver(Source::Command3, EventType::Click, 0);
        for (const int face : {1, 2, 3, 4, 5})
            again.push(valueForFace(face));
        copy.deliver(Source::Command1, EventType::Click);
        copy.deliver(Source::Pict, EventType::Click, 2);
        // Broken last, with no event after it that could set the value right again. One change can
        // break several promises: tot = 3 also disagrees with Label7, so the test asks for
        // membership, not for an exact list.
        b.breakIt(copy);
        const auto broken = brokenInvariants(copy);
        EXPECT_TRUE(std::find(broken.begin(), broken.end(), b.promise) != broken.end())
            << b.promise << " is not among " << ::testing::PrintToString(broken);
    }
}

} // namespace
} // namespace quorbin::test
