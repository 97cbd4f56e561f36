// Writes the state line: form variables, form arrays and every control's properties.
#include "stateline.h"

#include "form1.h"
#include "jsonwriter.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorbin {

namespace {

template <std::size_t N>
void writeArray(JsonWriter& w, std::string_view name, const std::array<std::int16_t, N>& values)
{
    w.key(name).beginArray();
    for (const auto v : values)
        w.integer(v);
    w.endArray();
}

void writeControl(JsonWriter& w, const Frame& c)
{
    w.key("BackColor").integer(c.BackColor);
    w.key("Visible").boolean(c.Visible);
}

void writeControl(JsonWriter& w, const CommandButton& c)
{
    w.key("Caption").string(c.Caption);
    w.key("Enabled").boolean(c.Enabled);
    w.key("BackColor").integer(c.BackColor);
    w.key("MousePointer").integer(c.MousePointer);
    w.key("ToolTipText").string(c.ToolTipText);
}

void writeControl(JsonWriter& w, const Label& c)
{
    w.key("Caption").string(c.Caption);
    w.key("ForeColor").integer(c.ForeColor);
    w.key("Visible").boolean(c.Visible);
    w.key("Width").raw(shortestDecimal(c.Width));
    w.key("BackColor").integer(c.BackColor);
}

void writeControl(JsonWriter& w, const PictureBox& c)
{
    w.key("Picture");
    if (const std::string store = storeName(c.Picture); store.empty())
        w.null();
    else
        w.string(store);
    w.key("BackColor").integer(c.BackColor);
    w.key("MousePointer").integer(c.MousePointer);
}

void writeControl(JsonWriter& w, const OptionButton& c)
{
    w.key("Caption").string(c.Caption);
    w.key("Value").boolean(c.Value);
}

void writeControl(JsonWriter& w, const Timer& c)
{
    w.key("Interval").integer(c.Interval);
    w.key("Enabled").boolean(c.Enabled);
}

// An unsigned whole number of up to 32 * Capacity bits, little-endian in 32-bit limbs, kept on the
// stack: the exact arithmetic that finds a float's shortest decimal without printf and strtof,
// whose float code would otherwise be most of what the web core downloads. The largest number
// it meets is a float's mantissa brought to a common power with a decimal of nine digits, below
// 2^480.
class Whole {
public:
    static constexpr int Capacity = 16;

    explicit Whole(std::uint64_t value = 0)
    {
        for (; value; value >>= 32)
            limbs_[size_++] = std::uint32_t(value);
    }

    Whole& times(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            carry += std::uint64_t(limbs_[i]) * factor;
            limbs_[i] = std::uint32_t(carry);
            carry >>= 32;
        }
        if (carry) {
            assert(size_ < Capacity);
            limbs_[size_++] = std::uint32_t(carry);
        }
        return *this;
    }

    Whole& timesTenTo(int count)
    {
        for (; count >= 9; count -= 9)
            times(1000000000u);
        for (; count > 0; --count)
            times(10);
        return *this;
    }

    Whole& timesTwoTo(int count)
    {
        for (; count >= 16; count -= 16)
            times(1u << 16);
        return times(1u << count);
    }

    // The remainder of a division by a small divisor, the quotient left in place.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t rest = 0;
        for (int i = size_; i-- > 0;) {
            rest = rest << 32 | limbs_[i];
            limbs_[i] = std::uint32_t(rest / divisor);
            rest %= divisor;
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
        return std::uint32_t(rest);
    }

    friend int compare(const Whole& a, const Whole& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    std::string decimal() const
    {
        Whole rest = *this;
        std::string text;
        do
            text.insert(text.begin(), char('0' + rest.divide(10)));
        while (rest.size_ > 0);
        return text;
    }

private:
    std::array<std::uint32_t, Capacity> limbs_{};
    int size_ = 0;
};

// A positive number n * 2^two * 10^ten, exactly.
struct Exact {
    std::uint64_t n;
    int two;
    int ten;
};

// The two numbers brought to whole numbers over the same powers, so that they compare exactly.
int compare(const Exact& a, const Exact& b)
{
    const int two = std::min(a.two, b.two);
    const int ten = std::min(a.ten, b.ten);
    Whole left(a.n);
    Whole right(b.n);
    left.timesTwoTo(a.two - two).timesTenTo(a.ten - ten);
    right.timesTwoTo(b.two - two).timesTenTo(b.ten - ten);
    return compare(left, right);
}

// n * 2^two * 10^ten rounded to a whole number, half to even: a guess in double precision,
// within one of the answer, then moved until it is exactly right. The value is below 2^53.
std::uint64_t roundedHalfEven(const Exact& x)
{
    auto n = std::uint64_t(std::llround(double(x.n) * std::ldexp(1.0, x.two) * std::pow(10.0, x.ten)));
    for (;;) {
        const int overHalf = compare(x, Exact{2 * n + 1, -1, 0});
        if (overHalf > 0 || (overHalf == 0 && n % 2 == 1)) {
            ++n;
            continue;
        }
        if (n == 0)
            return n;
        const int underHalf = compare(x, Exact{2 * n - 1, -1, 0});
        if (underHalf < 0 || (underHalf == 0 && n % 2 == 1)) {
            --n;
            continue;
        }
        return n;
    }
}

} // namespace

std::string shortestDecimal(float value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    const bool negative = std::signbit(value);

    // The float as m * 2^e, and the interval of the numbers that read back as it: half-way to
    // each neighbour, both ends included when m is even, as reading rounds a tie to even.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // the web core's library has no std::bit_cast
    bits &= 0x7FFFFFFFu;
    const int biased = int(bits >> 23);
    const std::uint64_t m = biased ? (bits & 0x7FFFFFu) | 0x800000u : bits & 0x7FFFFFu;
    const int e = biased ? biased - 150 : -149;
    const Exact exact{m, e, 0};
    const Exact high{2 * m + 1, e - 1, 0};
    const bool narrowBelow = m == 0x800000u && biased > 1;
    const Exact low = narrowBelow ? Exact{4 * m - 1, e - 2, 0} : Exact{2 * m - 1, e - 1, 0};
    const bool endsIncluded = m % 2 == 0;
    const auto readsBack = [&](const Exact& decimal) {
        const int above = compare(decimal, low);
        const int below = compare(decimal, high);
        return (above > 0 || (above == 0 && endsIncluded)) && (below < 0 || (below == 0 && endsIncluded));
    };

    // The decimal exponent: 10^exponent <= value < 10^(exponent + 1).
    int width = 0;
    for (auto rest = m; rest; rest >>= 1)
        ++width;
    int exponent = int(std::floor((e + width - 1) * 0.30102999566398120));
    while (compare(exact, Exact{1, 0, exponent}) < 0)
        --exponent;
    while (compare(exact, Exact{1, 0, exponent + 1}) >= 0)
        ++exponent;

    // The fewest significant digits that read back, and of those the nearest to the value: the
    // value rounded to them half to even, or else the one on its other side, which only the wider
    // gap above a power of two can hold.
    int precision = 1;
    std::uint64_t rounded = 0;
    std::uint64_t power = 10;
    for (;; ++precision, power *= 10) {
        const int scale = exponent - precision + 1;
        rounded = roundedHalfEven(Exact{m, e, -scale});
        if (precision == 9 || readsBack(Exact{rounded, 0, scale}))
            break;
        const std::uint64_t other = compare(Exact{rounded, 0, scale}, exact) < 0 ? rounded + 1 : rounded - 1;
        if (readsBack(Exact{other, 0, scale})) {
            rounded = other;
            break;
        }
    }
    std::string digits = std::to_string(rounded);
    if (rounded == power) {
        // Rounded up to the next power of ten: 9.96 to two digits is 10.
        digits.pop_back();
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int count = int(digits.size());

    // Scientific as to_chars writes it: "1.5e+20", "1e-07", the exponent of at least two digits.
    std::string sci = digits.substr(0, 1);
    // Appended piece by piece: a literal added to a std::string temporary ("." + digits) makes
    // g++ 12 at -O3 warn of overlapping copies inside std::string that cannot happen (-Wrestrict,
    // a known false positive of g++ 12).
    if (count > 1)
        sci.append(".").append(digits, 1);
    const int size = std::abs(exponent);
    sci.append(exponent < 0 ? "e-" : "e+").append(size < 10 ? "0" : "").append(std::to_string(size));

    // Plain notation: "1005", "0.001", "12.5".
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written exactly, as to_chars does: 123456792, not 123456790.
        Whole whole(m);
        if (e >= 0)
            fixed = whole.timesTwoTo(e).decimal();
        else
            fixed = std::to_string(roundedHalfEven(exact));
    } else if (exponent >= 0)
        fixed = digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    else
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;

    // The shorter of the two, plain notation when they are as long.
    const std::string& shortest = fixed.size() <= sci.size() ? fixed : sci;
    return negative ? "-" + shortest : shortest;
}

std::string stateLine(const Form1& f, const std::vector<ControlEntry>& controls)
{
    JsonWriter w;
    w.beginObject();

    w.key("vars").beginObject();
    const std::pair<std::string_view, std::int16_t> vars[] = {
        {"SIM", f.SIM},   {"cont", f.cont}, {"C2", f.C2},     {"i", f.i},     {"i2", f.i2},
        {"J", f.J},       {"mos", f.mos},   {"ccol", f.ccol}, {"tot", f.tot}, {"totB", f.totB},
        {"tot2", f.tot2}, {"DDD", f.DDD},   {"hum", f.hum},   {"com", f.com},
    };
    for (const auto& [name, value] : vars)
        w.key(name).integer(value);
    w.endObject();

    w.key("arrays").beginObject();
    writeArray(w, "dice", f.dice);
    writeArray(w, "sorted", f.sorted);
    writeArray(w, "picked", f.picked);
    writeArray(w, "score", f.score);
    w.endObject();

    w.key("controls").beginObject();
    for (const auto& entry : controls) {
        w.key(entry.name).beginObject();
        std::visit([&w](const auto* control) { writeControl(w, *control); }, entry.control);
        w.endObject();
    }
    w.endObject();

    w.endObject();
    return w.take();
}

std::string storeName(Image image)
{
    const auto member = [](std::string_view name, int index) {
        return std::string(name) + "(" + std::to_string(index) + ")";
    };
    const int id = int(image);
    if (image >= Image::DieFace1 && image <= Image::DieFace6)
        return member("Picture1", id - int(Image::DieFace1));
    if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
        return member("Picture2", id - int(Image::NumberFace1));
    if (image == Image::BlankDie)
        return "Pict9";
    return {};
}

} // namespace quorbin
