// Handling an event allocates nothing on the heap: every allocation of this test program is counted.
#include "allocationcounter.h"
#include "gamefixture.h"

namespace quorbin::test {
namespace {

TEST_F(GameTest, EventsAllocateNothing)
{
    // Every value the game will draw is queued first: the queue's own storage is not the game's.
    for (int n = 0; n < 200; ++n)
        random.push(float(n % 6) / 6.0f + 0.01f);
    const long long before = allocationCount();
    click(Source::Option1, 1);
    press(Source::Label17, 1500);
    click(Source::Option1, 0);
    press(Source::Label9, 30);
    click(Source::Command3, 0);
    for (int k = 0; k < 13; ++k) {
        click(Source::Command1);
        tick();
        click(Source::Pict, k % 5);
        click(Source::Option2, 1);
        click(Source::Command1);
        click(Source::Command4, k);
    }
    click(Source::Command5);
    click(Source::Command6);
    click(Source::Option1, 1);
    click(Source::Command3, 1);
    click(Source::Command1);
    click(Source::Command4, 0);
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_EQ(form.cont, 1);
    EXPECT_FALSE(random.ranDry());
}

} // namespace
} // namespace quorbin::test
