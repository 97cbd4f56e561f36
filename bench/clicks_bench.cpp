// Google Benchmark: a click on the real widgets to its pixels, side by side with the baseline
// window; the game core alone, with its heap allocations per event; and the heap a long session
// on the real window keeps, with a screen reader's client and without.
#include "allocationcounter.h"
#include "appsetup.h"
#include "form1.h"
#include "formview.h"
#include "paintcounter.h"
#include "roundofplay.h"
#include "scriptrunner.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace quorbin;

// The same values again and again: endless games, and no allocation once they are queued.
QueueRandom repeatingValues()
{
    QueueRandom random{0.1f, 0.35f, 0.5f, 0.8f, 0.95f, 0.2f, 0.65f, 0.05f, 0.45f, 0.7f, 0.9f};
    random.repeat();
    return random;
}

// One game: 13 turns of throw, mark, throw, score; then "NUOVA PARTITA". Returns the events sent.
int playGame(Form1& form)
{
    int events = 0;
    for (int k = 0; k < 13; ++k) {
        form.deliver(Source::Command1, EventType::Click);
        form.deliver(Source::Pict, EventType::Click, k % 5);
        form.deliver(Source::Command1, EventType::Click);
        form.deliver(Source::Command4, EventType::Click, k);
        events += 4;
    }
    form.deliver(Source::Command5, EventType::Click);
    return events + 1;
}

void BM_CoreGame(benchmark::State& state)
{
    QueueRandom random = repeatingValues();
    Form1 form(random);
    form.deliver(Source::Form1, EventType::Load);
    form.deliver(Source::Command3, EventType::Click, 0);
    playGame(form); // warm up

    // Allocations are counted over games of their own, away from the benchmark's bookkeeping.
    long long events = 0;
    const long long before = test::allocationCount();
    for (int n = 0; n < 100; ++n)
        events += playGame(form);
    const long long allocated = test::allocationCount() - before;

    for (auto _ : state) {
        playGame(form);
        benchmark::DoNotOptimize(form.tot);
    }
    state.counters["events_per_game"] = double(events) / 100;
    state.counters["allocs_per_event"] = double(allocated) / double(events);
}
BENCHMARK(BM_CoreGame)->Unit(benchmark::kMicrosecond);

// ---- Click to pixels ----

// A click given to the window as pointer input, then the event loop run until what changed is painted.
double clickToPixels(QWidget& window, test::PaintCounter& counter, QPoint at)
{
    const auto start = std::chrono::steady_clock::now();
    const long long before = counter.total;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    for (int spin = 0; counter.total == before && spin < 100000; ++spin)
        QCoreApplication::processEvents();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void reportPercentiles(benchmark::State& state, std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// The centres of the controls a player clicks through a game: "ENTRA" first, then per turn the
// roll button, a die, the roll button again and a category; "NUOVA PARTITA" after thirteen turns.
struct GameClicks {
    explicit GameClicks(FormView& view) : view_(view) {}

    QPoint next()
    {
        if (step_ < 0) {
            step_ = 0;
            return centre("Command3(0)");
        }
        const int turn = step_ / 4, move = step_ % 4;
        step_ = (step_ + 1) % (13 * 4 + 1);
        if (turn == 13)
            return centre("Command5");
        switch (move) {
        case 1: return centre("Pict(" + std::to_string(turn % 5) + ")");
        case 3: return centre("Command4(" + std::to_string(turn) + ")");
        default: return centre("Command1");
        }
    }

private:
    QPoint centre(const std::string& name) const
    {
        const QWidget* w = view_.widget(name);
        return w->mapTo(&view_, w->rect().center());
    }
    FormView& view_;
    int step_ = -1;
};

// The window on screen, its game loaded, with no hint timer to wake it between the clicks.
void openWindow(FormView& view, benchmark::State& state)
{
    view.setHintTimerEnabled(false);
    view.load();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        state.SkipWithError("window not exposed");
}

void BM_ClickToPixels(benchmark::State& state)
{
    QueueRandom random = repeatingValues();
    Form1 form(random);
    FormView view(form);
    openWindow(view, state);
    test::PaintCounter counter(view);
    GameClicks clicks(view);
    for (int n = 0; n < 60; ++n) // warm up: every picture drawn once
        clickToPixels(view, counter, clicks.next());
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(clickToPixels(view, counter, clicks.next()));
    reportPercentiles(state, times);
}
BENCHMARK(BM_ClickToPixels)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The baseline: a click on the empty window's label, which changes its text and repaints it.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { setText(text() == "QUORBIN" ? "PREMUTO" : "QUORBIN"); }
};

void BM_ClickToPixelsBaseline(benchmark::State& state)
{
    QWidget window;
    window.setFixedSize(776, 374);
    auto* label = new ClickLabel(QStringLiteral("QUORBIN"), &window);
    label->setGeometry(10, 10, 200, 30);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    test::PaintCounter counter(window);
    for (int n = 0; n < 60; ++n)
        clickToPixels(window, counter, {50, 25});
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(clickToPixels(window, counter, {50, 25}));
    reportPercentiles(state, times);
}
BENCHMARK(BM_ClickToPixelsBaseline)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// ---- The heap of a long session ----

// What the heap holds more after the 45,000th event of repeated rounds of play than after the
// 5,000th, in bytes per 1,000 events: with a screen reader's client listening (as
// QAccessible::setActive() tells the window: every text said and every control that comes back
// into sight a new accessible object) and without. Qt's hash tables of accessible objects keep
// the room their busiest moment needed, which moves their size by a kilobyte or two as objects
// come and go; over 40,000 events that is a few tens of bytes per 1,000.
void BM_HeapKept(benchmark::State& state)
{
    const bool listening = state.range(0) != 0;
    QueueRandom random;
    Form1 form(random);
    FormView view(form);
    openWindow(view, state);
    test::queueRoundDice(random);
    ScriptRunner runner(view, form, random, stdout);
    QAccessible::setActive(listening);
    auto play = [&runner, &state](int events) {
        for (int n = 0; n < events / test::eventsPerRound; ++n) {
            for (const char* line : test::roundOfPlay) {
                std::string error;
                if (runner.runLine(line, error) != ScriptRunner::Finished)
                    state.SkipWithError(error.c_str());
            }
        }
    };
    double kept = 0;
    for (auto _ : state) {
        play(5000);
        const double before = double(mallinfo2().uordblks);
        play(40000);
        kept = double(mallinfo2().uordblks) - before;
    }
    QAccessible::setActive(false);
    state.counters["bytes_kept_per_1000_events"] = kept / 40;
}
BENCHMARK(BM_HeapKept)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    // Serve a window's update request at the next turn of the event loop, not after the
    // platform's default 5 ms, so that the figure is the work itself.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    useClassicStyle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
