// The rules of scoring and chance, each under its name: what a throw is worth in each category,
// the bonus, a die's face and the computer's gain. The handlers call these; so do the tests.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace quorbin::rules {

// Fixed scores.
inline constexpr std::int16_t SmallStraightScore = 30;
inline constexpr std::int16_t LargeStraightScore = 40;
inline constexpr std::int16_t FullScore = 25;
inline constexpr std::int16_t QuorbinScore = 50;

// The bonus: once the six face rows reach BonusTarget, score(13) earns BonusScore.
inline constexpr int BonusTarget = 63;
inline constexpr std::int16_t BonusScore = 35;

// A face row scores only when at least this many dice show its face.
inline constexpr int FaceRowMinimumDice = 2;

// Pair counts over the five dice (each two dice of one face are a pair) that the rows of a kind ask for: three of a
// kind makes at least 3 pairs, four of a kind at least 6, a full house exactly 4 and five of a kind 10.
inline constexpr int TrisPairs = 3;
inline constexpr int PokerPairs = 6;
inline constexpr int FullPairs = 4;
inline constexpr int QuorbinPairs = 10;

// Int(factor × r), the product taken in double so that it is never first rounded to single
// precision.
inline std::int16_t intOfProduct(double factor, float r) { return std::int16_t(std::floor(factor * double(r))); }

// A die's value, 0..5 (the face shown minus one), from one draw r of the random source.
inline std::int16_t dieValue(float r) { return intOfProduct(6, r); }

// What the computer gains after a scored turn: Int(r × strength), 0 up to one less than its strength.
inline std::int16_t computerGain(std::int16_t strength, float r) { return intOfProduct(strength, r); }

// The sum of the faces of a throw of die values (0..5).
inline int faceSum(const std::array<std::int16_t, 5>& dice)
{
    return dice[0] + dice[1] + dice[2] + dice[3] + dice[4] + 5;
}

// A face row after `count` more dice of face `face` (1..6) are added to what it held: nothing
// unless the row then holds at least two dice of that face.
inline std::int16_t faceRowScore(std::int16_t held, int count, int face)
{
    const auto total = std::int16_t(held + count * face);
    return total < face * FaceRowMinimumDice ? std::int16_t(0) : total;
}

// Four dice in a run, from the sorted throw's ends and the pair count: 1-2-3-4-5 and 2-3-4-5-6
// have no pair; a run with one die doubled inside it has one pair.
inline bool isSmallStraight(const std::array<std::int16_t, 5>& sorted, int pairs)
{
    return (sorted[4] - sorted[0] == 3 && pairs == 1) || (sorted[3] - sorted[0] == 3 && pairs == 0)
           || (sorted[4] - sorted[1] == 3 && pairs == 0);
}

inline bool isLargeStraight(const std::array<std::int16_t, 5>& sorted, int pairs)
{
    return sorted[4] - sorted[0] == 4 && pairs == 0;
}

inline std::int16_t smallStraightScore(const std::array<std::int16_t, 5>& sorted, int pairs)
{
    return isSmallStraight(sorted, pairs) ? SmallStraightScore : std::int16_t(0);
}

inline std::int16_t largeStraightScore(const std::array<std::int16_t, 5>& sorted, int pairs)
{
    return isLargeStraight(sorted, pairs) ? LargeStraightScore : std::int16_t(0);
}

inline std::int16_t trisScore(int pairs, int sum) { return std::int16_t(pairs >= TrisPairs ? sum : 0); }
inline std::int16_t pokerScore(int pairs, int sum) { return std::int16_t(pairs >= PokerPairs ? sum : 0); }

// Five of a kind also counts as a full house.
inline std::int16_t fullScore(int pairs)
{
    return pairs == FullPairs || pairs == QuorbinPairs ? FullScore : std::int16_t(0);
}

inline bool isQuorbin(int pairs) { return pairs == QuorbinPairs; }

// The free row: whatever it held plus the sum of the faces.
inline std::int16_t chargeScore(std::int16_t held, int sum) { return std::int16_t(held + sum); }

// Whether the six face rows, summed, earn the bonus.
inline bool reachesBonus(int faceRowsTotal) { return faceRowsTotal >= BonusTarget; }

} // namespace quorbin::rules
