// The JSON writer.
#include "jsonwriter.h"

#include <charconv>

namespace quorbin {

namespace {

// `value` between quotes, with `"` and `\` escaped and every byte below 0x20 as \u00XX.
void appendQuoted(std::string& out, std::string_view value)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative,
        // pass the test for control bytes and index outside Hex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void JsonWriter::separate()
{
    // The comma goes before an item rather than after it, so none is left trailing.
    if (needComma_)
        out_ += ',';
}

JsonWriter& JsonWriter::open(char bracket)
{
    separate();
    out_ += bracket;
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket)
{
    out_ += bracket;
    // The closed container is itself a value in the one around it, so one flag serves any depth
    // without a stack.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name)
{
    separate();
    appendQuoted(out_, name);
    out_ += ':';
    // The member's value must follow the colon without a comma.
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::integer(long long value)
{
    // The longest long long takes 20 characters with its sign, so the conversion fits. to_chars
    // writes no terminator, hence the length taken from `end`.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return raw(std::string_view(digits, std::size_t(end - digits)));
}

JsonWriter& JsonWriter::boolean(bool value) { return raw(value ? "true" : "false"); }

JsonWriter& JsonWriter::null() { return raw("null"); }

JsonWriter& JsonWriter::string(std::string_view value)
{
    separate();
    appendQuoted(out_, value);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    out_ += json;
    needComma_ = true;
    return *this;
}

} // namespace quorbin
