// The JSON writer: how it escapes a string, and where its commas go. Every text it writes here is
// read back by nlohmann-json, so that what it escapes is also what a JSON reader takes it for.
#include "jsonwriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace quorbin {
namespace {

using namespace std::string_literals;

// A case's name as GoogleTest takes it: letters and digits, the rest as '_'.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

struct Escaped {
    const char* name;
    std::string value;
    std::string written;
};

void PrintTo(const Escaped& e, std::ostream* out) { *out << e.name; }

class Strings : public testing::TestWithParam<Escaped> {};

// As a key and as a value, in one object, read back by a JSON reader as they were given.
TEST_P(Strings, AreEscapedAsJsonReadsThem)
{
    const Escaped& e = GetParam();
    JsonWriter w;
    w.beginObject().key(e.value).string(e.value).endObject();
    EXPECT_EQ(w.text(), "{" + e.written + ":" + e.written + "}");
    const auto read = nlohmann::json::parse(w.text());
    EXPECT_EQ(read.begin().key(), e.value);
    EXPECT_EQ(read.begin().value(), e.value);
}

INSTANTIATE_TEST_SUITE_P(Table, Strings,
                         testing::Values(Escaped{"empty", "", R"("")"},
                                         Escaped{"plain", "LANCIO 2: 3, 3, 5", R"("LANCIO 2: 3, 3, 5")"},
                                         Escaped{"quote", R"(say "ENTRA")", R"("say \"ENTRA\"")"},
                                         Escaped{"backslash", R"(a\b\)", R"("a\\b\\")"},
                                         Escaped{"quote after backslash", R"(\")", R"("\\\"")"},
                                         Escaped{"line feed and tab", "a\nb\tc", R"("a\u000ab\u0009c")"},
                                         Escaped{"carriage return", "a\rb", R"("a\u000db")"},
                                         Escaped{"NUL", "a\0b"s, R"("a\u0000b")"},
                                         Escaped{"last control character", "\x1f", R"("\u001f")"},
                                         Escaped{"first byte not escaped", " ~\x7f", "\" ~\x7f\""},
                                         Escaped{"two-byte UTF-8", "PI\u00d9", "\"PI\u00d9\""},
                                         Escaped{"three-byte UTF-8", "\u2026 \u20ac", "\"\u2026 \u20ac\""},
                                         Escaped{"four-byte UTF-8", "\U0001f3b2", "\"\U0001f3b2\""}),
                         caseName<Escaped>);

// Bytes that are not UTF-8 are passed through too: the writer neither mends nor refuses them.
TEST(JsonWriter, PassesOtherBytesThrough)
{
    JsonWriter w;
    w.string("\xff\xc3");
    EXPECT_EQ(w.text(), "\"\xff\xc3\"");
}

struct Shape {
    const char* name;
    std::function<void(JsonWriter&)> write;
    std::string written;
};

// Each shape as it is written, and read back as JSON.
TEST(JsonWriter, PutsItsCommasWhereJsonWantsThem)
{
    const Shape shapes[] = {
        Shape{"empty object", [](JsonWriter& w) { w.beginObject().endObject(); }, "{}"},
        Shape{"empty array", [](JsonWriter& w) { w.beginArray().endArray(); }, "[]"},
        Shape{"scalars",
              [](JsonWriter& w) {
                  w.beginArray().integer(0).integer(-32768).integer(9223372036854775807LL);
                  w.boolean(true).boolean(false).null().string("x").raw("12.5").endArray();
              },
              R"([0,-32768,9223372036854775807,true,false,null,"x",12.5])"},
        Shape{"members", [](JsonWriter& w) { w.beginObject().key("a").integer(1).key("b").string("2").endObject(); },
              R"({"a":1,"b":"2"})"},
        Shape{"nested, empty ones among them",
              [](JsonWriter& w) {
                  w.beginObject().key("vars").beginObject().endObject();
                  w.key("dice").beginArray().beginArray().endArray().beginArray().integer(1).endArray().endArray();
                  w.key("last").null().endObject();
              },
              R"({"vars":{},"dice":[[],[1]],"last":null})"},
        Shape{"a value another writer wrote",
              [](JsonWriter& w) {
                  JsonWriter inner;
                  inner.beginArray().integer(1).integer(2).endArray();
                  w.beginObject().key("table").raw(inner.text()).key("n").integer(3).endObject();
              },
              R"({"table":[1,2],"n":3})"},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        JsonWriter w;
        s.write(w);
        EXPECT_EQ(w.text(), s.written);
        EXPECT_TRUE(nlohmann::json::accept(w.text())) << w.text();
    }
}

} // namespace
} // namespace quorbin
