// The game's own dice: the generator against its published reference output, and the faces and
// the computer's gains it gives, counted over a fixed seed so that every run sees the same counts.
#include "randomsource.h"
#include "rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quorbin::test {
namespace {

// xoshiro128** from the reference implementation: two states and the outputs that follow them.
struct Reference {
    std::array<std::uint32_t, 4> state;
    std::vector<std::uint32_t> outputs;
};

TEST(ClockRandom, GivesTheReferenceOutputOfXoshiro128StarStar)
{
    const Reference references[] = {
        {{1, 2, 3, 4},
         {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u, 1287239034u, 3734860849u, 3729100597u,
          4258142804u}},
        {{0x964D4A0Cu, 0xD40AB895u, 0xAD7FDECBu, 0x3006F0F0u}, {0xF1391922u, 0x6FE53806u, 0xA5BE2840u, 0xF510EE70u}},
    };
    for (const Reference& ref : references) {
        ClockRandom bits(ref.state), values(ref.state);
        for (std::size_t n = 0; n < ref.outputs.size(); ++n) {
            SCOPED_TRACE(::testing::Message() << "state " << ref.state[0] << ", output " << n);
            EXPECT_EQ(bits.nextBits(), ref.outputs[n]);
            EXPECT_EQ(values.next(), unitFloat(ref.outputs[n]));
        }
    }
}

// Pearson's statistic of counts that should be equal in every cell.
double chiSquare(const std::vector<int>& counts, int draws)
{
    const double expected = double(draws) / double(counts.size());
    double sum = 0;
    for (const int c : counts)
        sum += (c - expected) * (c - expected) / expected;
    return sum;
}

// The value that a chi-square statistic of `cells - 1` degrees of freedom exceeds with
// probability 0.001 (Wilson and Hilferty's approximation, close enough from 5 degrees on).
double chiSquareLimit(std::size_t cells)
{
    const double k = double(cells - 1);
    const double z = 3.0902; // the normal quantile of 0.999
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

TEST(ClockRandom, ThrowsEveryFaceAlike)
{
    ClockRandom random(20261223);
    constexpr int Draws = 60000;
    std::vector<int> faces(6);
    for (int n = 0; n < Draws; ++n) {
        const int value = rules::dieValue(random.next());
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 5);
        ++faces[std::size_t(value)];
    }
    EXPECT_LT(chiSquare(faces, Draws), chiSquareLimit(faces.size()))
        << "faces 1..6 thrown " << ::testing::PrintToString(faces) << " times";
}

// Every strength the slider offers: the gain is each of 0 .. DDD - 1 alike, never DDD.
TEST(ClockRandom, GivesTheComputerEveryGainBelowItsStrengthAlike)
{
    ClockRandom random(7);
    for (std::int16_t DDD = 30; DDD <= 60; ++DDD) {
        const int draws = 300 * DDD;
        std::vector<int> gains(std::size_t(DDD), 0);
        for (int n = 0; n < draws; ++n) {
            const int gain = rules::computerGain(DDD, random.next());
            ASSERT_GE(gain, 0);
            ASSERT_LT(gain, DDD);
            ++gains[std::size_t(gain)];
        }
        EXPECT_LT(chiSquare(gains, draws), chiSquareLimit(gains.size())) << "strength " << DDD;
    }
}

} // namespace
} // namespace quorbin::test
