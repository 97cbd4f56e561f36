// Writes the state line: form variables, form arrays and every control's properties.
#include "stateline.h"

#include "form1.h"
#include "jsonwriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

} // namespace

std::string shortestDecimal(float value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the same float, from printf's correctly
    // rounded scientific form: "d.ddde+XX".
    char scientific[32];
    int precision = 1;
    for (; precision < 9; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, double(value));
        if (std::strtof(scientific, nullptr) == value)
            break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, double(value));
    std::string digits;
    const char* at = scientific;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    for (; *at && *at != 'e'; ++at) {
        if (*at != '.')
            digits += *at;
    }
    const int exponent = std::atoi(at + 1);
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
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += tail;

    // Plain notation: "1005", "0.001", "12.5".
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written exactly, as to_chars does: 123456792, not 123456790.
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
        fixed = whole;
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
    // The range test and the subtraction need the six faces to be consecutive in the enum. Indexes
    // start at 0: DieFace1 is Picture1(0), and the image three after it is Picture1(3).
    if (image >= Image::DieFace1 && image <= Image::DieFace6)
        return member("Picture1", id - int(Image::DieFace1));
    if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
        return member("Picture2", id - int(Image::NumberFace1));
    if (image == Image::BlankDie)
        return "Pict9";
    return {};
}

} // namespace quorbin
