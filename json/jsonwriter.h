// JSON text written as it goes, value by value, with the commas put in for the caller.
#pragma once

#include <string>
#include <string_view>

namespace quorbin {

// Writes one JSON value, its members and elements in the order they are given:
//
//     JsonWriter w;
//     w.beginObject().key("Visible").boolean(true).key("dice").beginArray().integer(3).endArray().endObject();
//     w.text() == R"({"Visible":true,"dice":[3]})"
//
// No blanks. A string is written byte for byte between quotes, with `"` and `\` escaped and each
// byte below 0x20 as \u00XX; every other byte, non-ASCII UTF-8 included, is passed through as it
// is. The writer does not check the shape it is given: a key outside an object, or a value where
// a key is due, is written as asked.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // The name of an object's member; its value follows.
    JsonWriter& key(std::string_view name);

    JsonWriter& integer(long long value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    JsonWriter& string(std::string_view value);
    // A value already written as JSON, put in as it is: a number in the caller's own notation, or
    // a whole value that another writer wrote.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void separate();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);

    std::string out_;
    bool needComma_ = false; // a value came before, in the object or array that is open
};

} // namespace quorbin
