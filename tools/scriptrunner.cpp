// The script commands of quorbin-drive.
#include "scriptrunner.h"

#include "form1.h"
#include "formview.h"
#include "scriptreader.h"
#include "stateline.h"

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

namespace quorbin {

namespace {

// Carries out a driver script one line at a time against the live window. runLine() splits a line
// into tokens and hands them to the handler for its first word, which checks its arguments before
// it acts and returns a status, with a message in `error` on failure. Clicks and presses go in as
// mouse events on the native window, ticks go straight to the view, and random values wait in the
// queue shared with the form. The helpers ahead of the class check text and numbers and make
// tokens fit to show in messages.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at `at` (no overlong form, no surrogate, nothing
// above U+10FFFF), or 0 when there is none.
std::size_t utf8Length(std::string_view s, std::size_t at)
{
    // Plain char may be signed, so bytes are compared as unsigned; otherwise 0xC3 would be
    // negative and pass for ASCII.
    const auto byte = [&s](std::size_t n) { return static_cast<unsigned char>(s[n]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, which rules out overlong forms
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F
        // would encode a surrogate: ED A0 80 would be U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 0x90 or more after
        // 0xF4 is refused.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // The length is tested first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (at + length > s.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t n = 2; n < length; ++n)
        if (byte(at + n) < 0x80 || byte(at + n) > 0xBF)
            return 0;
    return length;
}

bool isUtf8(std::string_view s)
{
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t length = utf8Length(s, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Reads a whole number, with a leading sign only where the caller allows one. A sign alone leaves
// no digits and gives nothing.
std::optional<long long> wholeNumber(std::string_view s, bool allowSign)
{
    std::string_view digits = s;
    bool negative = false;
    if (allowSign && !digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // Twelve digits at most, leading zeros included, keep the value below 10^12, so the sum below
    // cannot overflow a long long.
    if (digits.empty() || digits.size() > 12)
        return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A token as a message shows it: in quotes, its first 60 characters, then an ellipsis for the
// rest; control characters and bytes that are not UTF-8 as \xNN.
std::string quoted(std::string_view s)
{
    constexpr std::size_t shown = 60;
    std::string text = "'";
    std::size_t at = 0;
    // Counts characters, not bytes, so the cut never splits a UTF-8 sequence. An escaped byte
    // counts as one although it prints as four: byte 0x07 becomes \x07.
    for (std::size_t characters = 0; at < s.size() && characters < shown; ++characters) {
        const auto byte = static_cast<unsigned char>(s[at]);
        const std::size_t length = utf8Length(s, at);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            constexpr char hex[] = "0123456789abcdef";
            text += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
            // Steps over just the one bad byte, so a well-formed character right after it is still
            // shown as itself.
            ++at;
        } else {
            text.append(s.substr(at, length));
            at += length;
        }
    }
    if (at < s.size())
        text += "\u2026";
    return text + "'";
}

} // namespace

// Keeps references to the view, form and queue and the bare `out` pointer, so all four must
// outlive the runner.
ScriptRunner::ScriptRunner(FormView& view, Form1& form, QueueRandom& random, std::FILE* out, Pixels pixels,
                           Writer writer)
    : view_(view),
      form_(form),
      random_(random),
      out_(out),
      pixels_(std::move(pixels)),
      writer_(std::move(writer))
{
}

ScriptRunner::Status ScriptRunner::runLine(std::string_view line, std::string& error)
{
    const auto tokens = scriptTokens(line);
    // Tokens are never empty, so the first byte can be read. A '#' starts a comment only at the
    // start of the first token; later on the line it is part of an argument.
    if (tokens.empty() || tokens[0][0] == '#')
        return Finished;
    const std::string_view command = tokens[0];
    Status status;
    if (command == "rand")
        status = rand(tokens, error);
    else if (command == "click")
        status = click(tokens, error);
    else if (command == "press")
        status = press(tokens, error);
    else if (command == "tick")
        status = tick(tokens, error);
    else if (command == "dump")
        status = dump(tokens, error);
    else if (command == "shot")
        status = shot(tokens, error);
    else {
        error = "unknown command " + quoted(command);
        return ParseError;
    }
    // Asked only after a command that finished, so a command's own failure keeps its status and
    // message. A click that was delivered still ends in RandomQueueEmpty if the queue ran dry.
    if (status == Finished && random_.ranDry()) {
        error = "random queue empty";
        return RandomQueueEmpty;
    }
    return status;
}

ScriptRunner::Status ScriptRunner::rand(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() < 2) {
        error = "rand needs at least one value";
        return ParseError;
    }
    // All values are checked before any is queued, so a bad line queues nothing.
    std::vector<float> values;
    for (std::size_t n = 1; n < tokens.size(); ++n) {
        const std::string_view token = tokens[n];
        const std::optional<double> decimal = decimalValue(token);
        if (!decimal) {
            error = quoted(token) + " is not a decimal number";
            return ParseError;
        }
        const double value = *decimal;
        const float single = float(value);
        // The sign is tested on the double, since -1e-60 becomes -0 as a float and would pass. The
        // upper bound is tested on the float, since 0.99999999 is below 1 but rounds to 1.0f.
        if (!(value >= 0) || !(single < 1.0f)) {
            error = quoted(token) + " is not in [0, 1)";
            return ParseError;
        }
        // "-0" passes the range test, so it is queued as plain 0.
        values.push_back(single == 0 ? 0.0f : single);
    }
    for (const float v : values)
        random_.push(v);
    return Finished;
}

std::optional<QRect> ScriptRunner::targetRect(std::string_view name, std::string& error) const
{
    const int n = findControl(view_.controls(), name);
    const QWidget* w = n < 0 ? nullptr : view_.widget(n); // the timer has no widget
    if (!w) {
        error = quoted(name) + " is not a control of the window";
        return std::nullopt;
    }
    // mapTo() adds up the offsets of all parents in between, so a control inside a frame also gets
    // window coordinates.
    return QRect(w->mapTo(&view_, QPoint(0, 0)), w->size());
}

void ScriptRunner::sendClick(Qt::MouseButton button, QPoint at)
{
    // The event goes to the window, not to the control, so Qt finds the widget under the pixel and
    // a covered control does not receive it. windowHandle() is null until the native window
    // exists, so that must come first.
    QTest::mouseClick(view_.windowHandle(), button, Qt::NoModifier, at);
}

ScriptRunner::Status ScriptRunner::click(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() != 2) {
        error = "click takes one control name";
        return ParseError;
    }
    const auto rect = targetRect(tokens[1], error);
    if (!rect)
        return ParseError;
    // The centre, rounded down: x 10 and width 25 give 22.5, so pixel 22.
    const int x = int(std::floor(rect->x() + rect->width() / 2.0));
    const int y = int(std::floor(rect->y() + rect->height() / 2.0));
    sendClick(Qt::LeftButton, {x, y});
    return Finished;
}

ScriptRunner::Status ScriptRunner::press(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() != 3 && tokens.size() != 4) {
        error = "press takes a control name, a pixel offset and an optional button";
        return ParseError;
    }
    const auto rect = targetRect(tokens[1], error);
    if (!rect)
        return ParseError;
    const auto px = wholeNumber(tokens[2], true);
    // The offset counts from the control's left edge and may be negative or past its right edge.
    // The bound makes the later cast to int lossless.
    if (!px || std::abs(*px) > 100000) {
        error = quoted(tokens[2]) + " is not a whole number of pixels";
        return ParseError;
    }
    Qt::MouseButton button = Qt::LeftButton;
    if (tokens.size() == 4) {
        if (tokens[3] == "right")
            button = Qt::RightButton;
        else if (tokens[3] == "middle")
            button = Qt::MiddleButton;
        else if (tokens[3] != "left") {
            error = quoted(tokens[3]) + " is not left, right or middle";
            return ParseError;
        }
    }
    const int y = int(std::floor(rect->y() + rect->height() / 2.0));
    sendClick(button, {rect->x() + int(*px), y});
    return Finished;
}

ScriptRunner::Status ScriptRunner::tick(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() > 2) {
        error = "tick takes at most one count";
        return ParseError;
    }
    // Any run of digits is a count, however long: only whether it is 0 matters below.
    bool none = false;
    if (tokens.size() == 2) {
        const std::string_view count = tokens[1];
        // A sign is not a digit, so "-1" and "+1" are both refused.
        if (!std::all_of(count.begin(), count.end(), isDigit)) {
            error = quoted(count) + " is not a whole number >= 0";
            return ParseError;
        }
        // "000" holds nothing but zeros and delivers no tick; "0010" delivers one.
        none = count.find_first_not_of('0') == std::string_view::npos;
    }
    // The tick handler reads only state that other handlers change, so every tick after the first
    // of a run writes what the first wrote: one run stands for all N, however large N is.
    if (!none)
        view_.deliver(Source::Timer1, EventType::Timer);
    return Finished;
}

ScriptRunner::Status ScriptRunner::dump(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() != 1) {
        error = "dump takes nothing";
        return ParseError;
    }
    const std::string line = stateLine(form_, view_.controls()) + '\n';
    // Cleared first so that an old error is not reported as the cause; if the write fails without
    // setting it, the message names none.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) {
        // Saved at once, because building the message could change errno.
        const int cause = errno;
        error = "cannot write the state line to standard output";
        if (cause != 0)
            error += std::string(" (") + std::strerror(cause) + ")";
        return StreamError;
    }
    return Finished;
}

ScriptRunner::Status ScriptRunner::shot(const std::vector<std::string_view>& tokens, std::string& error)
{
    if (tokens.size() != 2) {
        error = "shot takes one file name";
        return ParseError;
    }
    // The name is used byte for byte, so it must be text that names that file and no other.
    const std::string_view file = tokens[1];
    // Needs its own test because a NUL byte is valid UTF-8 and would pass isUtf8().
    if (file.find('\0') != std::string_view::npos) {
        error = "the file name " + quoted(file) + " holds a NUL byte";
        return ParseError;
    }
    if (!isUtf8(file)) {
        error = "the file name " + quoted(file) + " is not UTF-8";
        return ParseError;
    }
    // The pixels are fetched before the writer is called, so when they cannot be had the writer
    // never touches the file.
    const QImage pixels = pixels_(view_);
    if (pixels.isNull()) {
        error = "cannot read back the window's pixels for " + quoted(file);
        return WriteError;
    }
    std::string why;
    if (!writer_(pixels, std::string(file), why)) {
        error = "cannot write " + quoted(file) + " (" + why + ")";
        return WriteError;
    }
    return Finished;
}

} // namespace quorbin
