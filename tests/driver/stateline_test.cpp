// The state line's numbers: its own shortest round-trip formatting, against the C++ library's.
#include "stateline.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using quorbin::shortestDecimal;

std::string libraryText(float value)
{
    char digits[64];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

struct Written {
    float value;
    const char* text;
};

void PrintTo(const Written& w, std::ostream* out) { *out << w.text; }

// The text as a test's name: "-3.25" gives "minus3_25", "1e+05" gives "1eplus05".
std::string testNameOf(const Written& w)
{
    std::string name;
    for (const char* c = w.text; *c; ++c) {
        if (*c == '-')
            name += "minus";
        else if (*c == '+')
            name += "plus";
        else if (*c == '.')
            name += '_';
        else
            name += *c;
    }
    return name;
}

class ShortestDecimal : public ::testing::TestWithParam<Written> {};

TEST_P(ShortestDecimal, WritesTheTextOfToChars)
{
    EXPECT_EQ(shortestDecimal(GetParam().value), GetParam().text);
    EXPECT_EQ(shortestDecimal(GetParam().value), libraryText(GetParam().value));
}

// The widths the recorded traces hold, values on every side of the switch between plain and
// scientific notation, and the edges of a float's interval.
INSTANTIATE_TEST_SUITE_P(Values, ShortestDecimal,
                         ::testing::Values(Written{0.0f, "0"}, Written{-0.0f, "-0"}, Written{1095.0f, "1095"},
                                           Written{45.0f, "45"}, Written{7695.0f, "7695"}, Written{12.5f, "12.5"},
                                           Written{-3.25f, "-3.25"}, Written{0.1f, "0.1"}, Written{0.001f, "0.001"},
                                           Written{0.0001f, "1e-04"}, Written{1e-7f, "1e-07"},
                                           Written{100000.0f, "1e+05"}, Written{123456.0f, "123456"},
                                           Written{1e20f, "1e+20"}, Written{123456789.0f, "123456792"},
                                           Written{1.5e-5f, "1.5e-05"}, Written{3.4028235e38f, "3.4028235e+38"},
                                           Written{1e-45f, "1e-45"}, Written{16777216.0f, "16777216"},
                                           // On an end of the interval that reads back: kept only
                                           // for an even mantissa (m = 14648438, not 14648437).
                                           Written{30000001024.0f, "3e+10"}, Written{29999998976.0f, "29999998976"},
                                           // 2^-96: the nearest of eight digits lies in the narrow gap
                                           // below a power of two and does not read back.
                                           Written{1.2621774483536189e-29f, "1.2621775e-29"}),
                         [](const auto& info) { return testNameOf(info.param); });

// Every float whose bit pattern is a multiple of a prime stride, of both signs, and every
// quarter-twip width a slider can take: the same text as the library writes.
TEST(ShortestDecimalSweep, AgreesWithToCharsAcrossTheRange)
{
    int checked = 0;
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 8191u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(bits | sign);
            ASSERT_EQ(shortestDecimal(value), libraryText(value)) << "bits " << (bits | sign);
            ++checked;
        }
    }
    for (int quarters = 0; quarters < 4 * 20000; ++quarters) {
        const float value = float(quarters) / 4.0f;
        ASSERT_EQ(shortestDecimal(value), libraryText(value)) << value;
    }
    EXPECT_GT(checked, 500000);
}

// Where the gap below a float is half the gap above (each power of two) and where the ends of its
// interval are included (an even mantissa) or not: every exponent, the powers of two, their
// neighbours and the floats with the fewest mantissa bits, which meet those edges most often.
TEST(ShortestDecimalSweep, AgreesWithToCharsAtEveryExponentsEdges)
{
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (std::uint32_t mantissa = 0; mantissa < 0x800000u; mantissa = mantissa ? mantissa * 2 + 1 : 1) {
            for (const std::uint32_t near :
                 {mantissa, mantissa ^ 1u, 0x7FFFFFu - mantissa, mantissa << 1 & 0x7FFFFFu}) {
                const float value = std::bit_cast<float>(exponent << 23 | near);
                ASSERT_EQ(shortestDecimal(value), libraryText(value)) << "bits " << (exponent << 23 | near);
                ASSERT_EQ(shortestDecimal(-value), libraryText(-value)) << "bits " << (exponent << 23 | near);
            }
        }
    }
}

} // namespace
