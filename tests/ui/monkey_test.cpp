// A monkey on the real window: thousands of clicks and presses of any button at any point, with
// random dice, the invariants checked after each and the window's pixels now and then.
// QUORBIN_MONKEY_SEED replays a run.
#include "windowfixture.h"

#include "invariants.h"

#include <random>

namespace quorbin::test {
namespace {

using Monkey = WindowTest;

TEST_F(Monkey, RandomInputNeverBreaksTheForm)
{
    const unsigned seed = qEnvironmentVariableIsSet("QUORBIN_MONKEY_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("QUORBIN_MONKEY_SEED"))
                              : std::random_device{}();
    std::printf("monkey seed %u (QUORBIN_MONKEY_SEED=%u replays it)\n", seed, seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(0, view.width() - 1), y(0, view.height() - 1), percent(0, 99);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};

    // Aim half of the clicks at controls, so that whole games get played, and the rest anywhere.
    std::vector<QPoint> centres;
    for (int n = 0; n < int(view.controls().size()); ++n) {
        if (const QWidget* w = view.widget(n))
            centres.push_back(w->mapTo(&view, w->rect().center()));
    }
    std::uniform_int_distribution<std::size_t> control(0, centres.size() - 1);

    for (int step = 0; step < 4000; ++step) {
        while (random.remaining() < 8) {
            const float r = value(rng);
            random.push(r < 1.0f ? r : 0.0f);
        }
        const QPoint at = percent(rng) < 50 ? centres[control(rng)] : QPoint(x(rng), y(rng));
        const int action = percent(rng);
        if (action < 5)
            view.deliver(Source::Timer1, EventType::Timer);
        else
            QTest::mouseClick(view.windowHandle(), buttons[action % 5], Qt::NoModifier, at);
        const auto broken = brokenInvariants(form);
        ASSERT_TRUE(broken.empty()) << "seed " << seed << ", step " << step << " at " << at.x() << "," << at.y() << ": "
                                    << broken.front();
        if (step % 100 == 0) {
            ASSERT_TRUE(holdsWhatItDraws()) << "seed " << seed << ", step " << step;
        }
    }
    EXPECT_FALSE(random.ranDry());
    // The monkey got past the start screen and scored turns, not only clicks on green.
    const auto scored = std::count_if(deliveries.begin(), deliveries.end(),
                                      [](const Delivery& d) { return std::get<Source>(d) == Source::Command4; });
    std::printf("monkey: %zu events delivered, %ld category clicks, %zu values drawn\n", deliveries.size(),
                long(scored), random.drawn());
    EXPECT_GT(scored, 0);
}

} // namespace
} // namespace quorbin::test
