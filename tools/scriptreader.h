// The lines of a driver script, read from a file descriptor or from memory, and its decimal numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbin {

class ScriptReader {
public:
    // The longest line taken, in bytes, without its line end. A longer one is refused as soon as
    // its first bytes past the limit arrive, so it is never held whole.
    static constexpr std::size_t maxLineBytes = std::size_t(1) << 20;

    enum class Result : std::uint8_t { Line, End, TooLong, ReadError };

    // Reads `fd` (not owned) as it goes, in blocks. A longer line than `limit` is TooLong.
    explicit ScriptReader(int fd, std::size_t limit = maxLineBytes);
    // Reads `bytes`, which must outlive the reader.
    explicit ScriptReader(std::string_view bytes, std::size_t limit = maxLineBytes);

    // The next line in `line`, without its end: "\n", "\r\n" and a lone "\r" each end a line, and
    // the last line needs no end. End once everything is read; ReadError with readError() set
    // when the descriptor cannot be read (a folder, a closed pipe, an I/O error).
    Result next(std::string& line);
    int readError() const { return readError_; }
    std::size_t limit() const { return limit_; }
    // Why a line that came back TooLong or ReadError ends the script, as the drivers say it:
    // "longer than 1048576 bytes", "cannot read standard input (Is a directory)".
    std::string refusal(Result result) const;

private:
    bool fill();

    int fd_ = -1;
    std::size_t limit_;
    std::string_view memory_;
    std::string block_;
    std::string_view pending_; // read but not yet taken
    bool afterCarriageReturn_ = false;
    bool atEnd_ = false;
    int readError_ = 0;
};

// The tokens of a script line: the runs of bytes between blanks and tabs.
std::vector<std::string_view> scriptTokens(std::string_view line);

// The value of a token in plain decimal notation ([+-]digits[.digits] or [+-].digits, with an
// optional exponent; ASCII digits only), or nothing for any other token. A value too small for a
// double is 0, or the least negative double when it is negative, so that it stays below 0; one too
// large is the infinity of its sign.
std::optional<double> decimalValue(std::string_view token);

} // namespace quorbin
