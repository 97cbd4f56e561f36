// The script reader of both drivers against the table of vectors: the lines a script splits
// into, and the value of each decimal token. The web driver reads its scripts with the same reader
// through quorbin-script-lines, and the same table through it (script_vectors_test.py).
#include "scriptreader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quorbin {
namespace {

const nlohmann::json& vectors()
{
    static const nlohmann::json all = [] {
        std::ifstream file(QUORBIN_VECTORS);
        return nlohmann::json::parse(file);
    }();
    return all;
}

std::vector<nlohmann::json> table(const char* name)
{
    const auto& rows = vectors().at(name);
    return {rows.begin(), rows.end()};
}

struct Read {
    std::vector<std::string> lines;
    std::string end;
};

Read readAll(ScriptReader& reader)
{
    Read read;
    std::string line;
    for (;;) {
        switch (reader.next(line)) {
        case ScriptReader::Result::Line: read.lines.push_back(line); continue;
        case ScriptReader::Result::End: read.end = "end"; return read;
        case ScriptReader::Result::TooLong: read.end = "too long"; return read;
        case ScriptReader::Result::ReadError: read.end = "read error"; return read;
        }
    }
}

std::size_t limitOf(const nlohmann::json& row) { return row.value("limit", ScriptReader::maxLineBytes); }

class Lines : public testing::TestWithParam<nlohmann::json> {};

TEST_P(Lines, FromMemory)
{
    const nlohmann::json& row = GetParam();
    const std::string bytes = row.at("bytes");
    ScriptReader reader(bytes, limitOf(row));
    const Read read = readAll(reader);
    EXPECT_EQ(read.lines, row.at("lines").get<std::vector<std::string>>());
    EXPECT_EQ(read.end, row.at("end").get<std::string>());
}

// Through a pipe, as a script comes on standard input.
TEST_P(Lines, FromADescriptor)
{
    const nlohmann::json& row = GetParam();
    const std::string bytes = row.at("bytes");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(ends[1]);
    ScriptReader reader(ends[0], limitOf(row));
    const Read read = readAll(reader);
    ::close(ends[0]);
    EXPECT_EQ(read.lines, row.at("lines").get<std::vector<std::string>>());
    EXPECT_EQ(read.end, row.at("end").get<std::string>());
}

std::string rowName(const testing::TestParamInfo<nlohmann::json>& info)
{
    std::string name;
    for (const char c : info.param.at("name").get<std::string>())
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Vectors, Lines, testing::ValuesIn(table("lines")), rowName);

class Decimals : public testing::TestWithParam<nlohmann::json> {};

// The value as a double, its sign (of a zero too) included; nothing for a token that is not a
// plain decimal.
TEST_P(Decimals, HaveTheTablesValue)
{
    const nlohmann::json& row = GetParam();
    const std::string token = row.at("token");
    const std::optional<double> value = decimalValue(token);
    if (row.at("value").is_null()) {
        EXPECT_FALSE(value) << "'" << token << "' read as " << value.value_or(0);
        return;
    }
    const double expected = std::strtod(row.at("value").get<std::string>().c_str(), nullptr);
    // An if rather than ASSERT_TRUE: clang-tidy's optional check does not see through gtest's macros.
    if (!value) {
        FAIL() << "'" << token << "' refused";
    }
    EXPECT_EQ(*value, expected) << "'" << token << "'";
    EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << "'" << token << "'";
}

INSTANTIATE_TEST_SUITE_P(Vectors, Decimals, testing::ValuesIn(table("decimals")),
                         [](const testing::TestParamInfo<nlohmann::json>& info) {
                             return "token" + std::to_string(info.index);
                         });

} // namespace
} // namespace quorbin
