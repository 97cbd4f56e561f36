// One round of play that ends where it began, as driver lines: what the heap checks and the
// benchmark of a long session repeat.
#pragma once

#include "randomsource.h"

#include <array>

namespace quorbin::test {

// Five events: a slider moved, ENTRA (the tally said, the game's panels shown), a throw (said), a
// score (said) and EXIT (the panels hidden, the start screen shown again).
inline constexpr std::array<const char*, 5> roundOfPlay = {
    "press Label8 100", "click Command3(0)", "click Command1", "click Command4(12)", "click Command6",
};
inline constexpr int eventsPerRound = 5;

// The dice of every round's throw, queued once for all rounds: the queue comes round again, and
// holds no more values however long the session runs.
inline void queueRoundDice(QueueRandom& random)
{
    for (const float value : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        random.push(value);
    random.repeat();
}

} // namespace quorbin::test
