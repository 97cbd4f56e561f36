// Splitting a script into lines, and reading its decimal numbers.
#include "scriptreader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace quorbin {

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits[.digits] or [+-].digits, with an optional exponent: plain decimal notation only.
bool isDecimal(std::string_view s)
{
    std::size_t at = 0;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < s.size() && isDigit(s[at]))
        ++at, ++digits;
    if (at < s.size() && s[at] == '.') {
        ++at;
        while (at < s.size() && isDigit(s[at]))
            ++at, ++digits;
    }
    if (digits == 0)
        return false;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
        ++at;
        if (at < s.size() && (s[at] == '+' || s[at] == '-'))
            ++at;
        std::size_t exponent = 0;
        while (at < s.size() && isDigit(s[at]))
            ++at, ++exponent;
        if (exponent == 0)
            return false;
    }
    return at == s.size();
}

// Whether a decimal that is too large or too small for a double is too small: the power of ten
// of its leading digit is below 0. `s` passed isDecimal() and has a digit other than 0.
bool underflows(std::string_view s)
{
    const std::size_t exponentAt = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = s.substr(exponentAt + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '-' || digits.front() == '+')
            digits.remove_prefix(1);
        // Far beyond any double's range either way, and no overflow of its own.
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    // The leading digit's place: 0 for the units, -1 for the tenths.
    const long long place =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    return exponent + place < 0;
}

} // namespace

ScriptReader::ScriptReader(int fd, std::size_t limit) : fd_(fd), limit_(limit) {}

ScriptReader::ScriptReader(std::string_view bytes, std::size_t limit) : limit_(limit), memory_(bytes) {}

// Makes `pending_` hold unread bytes; false at the end or on an error.
bool ScriptReader::fill()
{
    if (!pending_.empty())
        return true;
    if (atEnd_)
        return false;
    if (fd_ < 0) {
        // The whole of the memory is one block.
        atEnd_ = true;
        pending_ = memory_;
        return !pending_.empty();
    }
    block_.resize(blockBytes);
    for (;;) {
        const ssize_t got = ::read(fd_, block_.data(), block_.size());
        if (got > 0) {
            pending_ = std::string_view(block_.data(), std::size_t(got));
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readError_ = errno;
        atEnd_ = true;
        return false;
    }
}

ScriptReader::Result ScriptReader::next(std::string& line)
{
    line.clear();
    bool any = false; // a line without its end still counts when bytes came
    while (fill()) {
        if (afterCarriageReturn_ && pending_.front() == '\n')
            pending_.remove_prefix(1);
        afterCarriageReturn_ = false;
        if (pending_.empty())
            continue;
        any = true;
        const std::size_t end = pending_.find_first_of("\r\n");
        const std::size_t taken = end == std::string_view::npos ? pending_.size() : end;
        if (line.size() + taken > limit_)
            return Result::TooLong;
        line.append(pending_.substr(0, taken));
        if (end == std::string_view::npos) {
            pending_ = {};
            continue;
        }
        afterCarriageReturn_ = pending_[end] == '\r';
        pending_.remove_prefix(end + 1);
        return Result::Line;
    }
    if (readError_ != 0)
        return Result::ReadError;
    return any ? Result::Line : Result::End;
}

std::string ScriptReader::refusal(Result result) const
{
    if (result == Result::TooLong)
        return "longer than " + std::to_string(limit_) + " bytes";
    return std::string("cannot read standard input (") + std::strerror(readError_) + ")";
}

std::vector<std::string_view> scriptTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

std::optional<double> decimalValue(std::string_view token)
{
    if (!isDecimal(token))
        return std::nullopt;
    double value = 0;
    const auto parsed = std::from_chars(token.data() + (token[0] == '+'), token.data() + token.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too small for a double rounds to 0 (or to -0, below 0 like any negative number); too
        // large is infinity of its sign.
        const bool negative = token[0] == '-';
        if (underflows(token))
            value = negative ? -std::numeric_limits<double>::denorm_min() : 0.0;
        else
            value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

} // namespace quorbin
