// The thirteen rows of the score sheet, in the order of their buttons Command4(0..12).
#pragma once

#include <cstdint>

namespace quorbin {

enum class Category : std::uint8_t {
    Ones,          // "DADI UGUALI 1": the ones, with at least two of them
    Twos,          // "DADI UGUALI 2"
    Threes,        // "DADI UGUALI 3"
    Fours,         // "DADI UGUALI 4"
    Fives,         // "DADI UGUALI 5"
    Sixes,         // "DADI UGUALI 6"
    SmallStraight, // "SCALA PICCOLA": four in a run, 30
    LargeStraight, // "SCALA GRANDE": five in a run, 40
    Tris,          // three of a kind: the sum of the faces
    Poker,         // four of a kind: the sum of the faces
    Full,          // a full house, 25
    Quorbin,       // five of a kind, 50 each time it is entered
    Charge,        // anything: the sum of the faces
};

inline constexpr int CategoryCount = 13;

// The score sheet's element after the categories: score(13) and Label1(13) hold the bonus.
inline constexpr int BonusRow = 13;

// A category's index in score, Command4 and Label1.
constexpr int row(Category category) { return int(category); }

} // namespace quorbin
