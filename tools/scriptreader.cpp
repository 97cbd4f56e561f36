// Splitting a script into lines.
#include "scriptreader.h"

#include <unistd.h>

#include <cerrno>

namespace quorbin {

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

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

} // namespace quorbin
