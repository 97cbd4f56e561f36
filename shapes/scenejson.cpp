// The pictures' shapes as JSON, for the web page's painter.
#include "scenejson.h"

#include "jsonwriter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace quorbin::scene {

namespace {

// A number with at most two decimals, whatever the C locale says: "12", "0.5", "-3.25".
std::string hundredths(double value)
{
    // Working in whole hundredths keeps the locale's decimal separator out of the text; lround
    // takes halves away from zero.
    const long rounded = std::lround(value * 100);
    // The sign comes from the rounded value, so -0.004 gives "0" and not "-0". It is written ahead
    // of the digits because -0.5 has a whole part of 0, which would lose it.
    std::string text = rounded < 0 ? "-" : "";
    const long magnitude = std::labs(rounded);
    text += std::to_string(magnitude / 100);
    // 6.94 becomes 694 and gives "6.94"; 8.5 becomes 850 and drops its last zero; 0.05 keeps the
    // zero after the point, as fraction / 10 is 0.
    if (const long fraction = magnitude % 100; fraction != 0) {
        text += '.';
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += char('0' + fraction % 10);
    }
    return text;
}

void number(JsonWriter& json, double value) { json.raw(hundredths(value)); }

// A colour as "#rrggbbaa".
void colour(JsonWriter& json, Rgba c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex = "#";
    // High four bits first: 153 is 9 × 16 + 9, so rgb(0, 153, 255) becomes "#0099ffff" and
    // NoColour "#00000000".
    for (const std::uint8_t channel : {c.red, c.green, c.blue, c.alpha}) {
        hex += Hex[channel >> 4];
        hex += Hex[channel & 15];
    }
    json.string(hex);
}

const char* alignName(Align align)
{
    switch (align) {
    case Align::Stretch: return "stretch";
    case Align::Start: return "start";
    case Align::Centre: return "centre";
    case Align::End: return "end";
    }
    return "";
}

const char* joinName(Join join)
{
    switch (join) {
    case Join::Miter: return "miter";
    case Join::Round: return "round";
    case Join::Bevel: return "bevel";
    }
    return "";
}

void write(JsonWriter& json, const Cell& cell)
{
    json.string("cell");
    colour(json, cell.fill);
    for (const int value : {cell.x, cell.y, cell.width, cell.height})
        number(json, value);
    // The size is written even for Stretch, which ignores it, so that a cell takes twelve elements
    // whatever its alignment.
    for (const Span& span : {cell.across, cell.down}) {
        json.string(alignName(span.align));
        number(json, span.inset);
        number(json, span.size);
    }
}

void write(JsonWriter& json, const Ellipse& ellipse)
{
    json.string("ellipse");
    colour(json, ellipse.fill);
    colour(json, ellipse.stroke);
    for (const double value : {ellipse.strokeWidth, ellipse.centreX, ellipse.centreY, ellipse.radiusX, ellipse.radiusY})
        number(json, value);
}

void write(JsonWriter& json, const Path& path)
{
    json.string("path");
    colour(json, path.fill);
    colour(json, path.stroke);
    number(json, path.strokeWidth);
    json.string(joinName(path.join));
    // The array is flat and segments differ in length, so a reader needs this count to find where
    // the next shape begins.
    number(json, double(path.segments.size()));
    for (const Segment& segment : path.segments) {
        // The command is a single char with no terminator, hence the explicit length of 1.
        json.string(std::string_view(&segment.command, 1));
        // The control point goes before the end point, the reverse of their order in Segment:
        // {'Q', 21, 22.5, 22.5, 21} is written "Q", 22.5, 21, 21, 22.5.
        if (segment.command == 'Q') {
            number(json, segment.cx);
            number(json, segment.cy);
        }
        if (segment.command != 'Z') {
            number(json, segment.x);
            number(json, segment.y);
        }
    }
}

void write(JsonWriter& json, const Text& text)
{
    json.string("text");
    colour(json, text.fill);
    json.string(text.text);
    number(json, double(text.families.size()));
    for (const std::string& family : text.families)
        json.string(family);
    for (const double value : {double(text.pixelSize), double(text.weight), text.centreX, text.centreY})
        number(json, value);
}

void write(JsonWriter& json, const Picture& picture)
{
    json.beginArray();
    number(json, picture.width);
    number(json, picture.height);
    colour(json, picture.background);
    // The alternative held by the variant selects the overload, which adds its elements straight
    // to the picture's array without nesting.
    for (const Shape& shape : picture.shapes)
        std::visit([&json](const auto& s) { write(json, s); }, shape);
    json.endArray();
}

} // namespace

std::string serialize(const Picture& picture)
{
    JsonWriter json;
    write(json, picture);
    return json.take();
}

std::string serializeAll()
{
    JsonWriter json;
    // The null fills index 0, so the pictures that follow start at index 1.
    json.beginObject().key("images").beginArray().null();
    // The loop casts each integer in the range to Image, so position and value agree only while
    // the enumerators run without gaps from DieFace1 at 1.
    for (int image = int(Image::DieFace1); image <= int(Image::LargeStraight); ++image)
        write(json, describe(Image(image)));
    json.endArray().key("artwork").beginArray();
    // Listed in the order of Artwork's declaration, since the position here serves as the index.
    for (const Artwork artwork : {Artwork::Background, Artwork::Icon, Artwork::HandPointer})
        write(json, describe(artwork));
    json.endArray().key("handHotSpot").beginArray().integer(HandHotX).integer(HandHotY).endArray();
    return json.endObject().take();
}

} // namespace quorbin::scene
