// quorbin-script-lines: reads a driver script on standard input with the desktop driver's own
// script reader, for the web driver (webdrive.py), which plays what it writes. One JSON line for
// each line of the script, written as soon as the line is read:
//
//     {"tokens":["rand","0.5","x"],"decimals":[null,"0.5",null]}
//
// with each token's value as a decimal number, as "%.17g" writes it ("inf" and "-inf" for the
// infinities), or null for a token that is not one. A line that ends the script ends with
//
//     {"refused":"too long","why":"longer than 1048576 bytes"}
//     {"refused":"read error","why":"cannot read standard input (Is a directory)"}
//
// and the end of the script with {"end":true}. An argument, when given, is the longest line in
// bytes (the tests' short limits); else the driver's own.
#include "jsonwriter.h"
#include "scriptreader.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using quorbin::JsonWriter;
using quorbin::ScriptReader;

// Writes one record and its line end; false when standard output is gone.
bool put(const JsonWriter& record)
{
    return std::fwrite(record.text().data(), 1, record.text().size(), stdout) == record.text().size()
           && std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
}

JsonWriter line(std::string_view text)
{
    JsonWriter w;
    const auto tokens = quorbin::scriptTokens(text);
    w.beginObject().key("tokens").beginArray();
    for (const std::string_view token : tokens)
        w.string(token);
    w.endArray().key("decimals").beginArray();
    for (const std::string_view token : tokens) {
        const std::optional<double> value = quorbin::decimalValue(token);
        if (!value) {
            w.null();
        } else if (std::isinf(*value)) {
            w.string(*value < 0 ? "-inf" : "inf");
        } else {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.17g", *value);
            w.string(digits);
        }
    }
    w.endArray().endObject();
    return w;
}

} // namespace

int main(int argc, char* argv[])
{
    std::size_t limit = ScriptReader::maxLineBytes;
    if (argc == 2) {
        char* end = nullptr;
        limit = std::strtoull(argv[1], &end, 10);
        if (*argv[1] == '\0' || *end != '\0') {
            std::fprintf(stderr, "quorbin-script-lines: %s is not a number of bytes\n", argv[1]);
            return 2;
        }
    } else if (argc > 2) {
        std::fprintf(stderr, "usage: quorbin-script-lines [LONGEST-LINE-BYTES] < SCRIPT\n");
        return 2;
    }
    ScriptReader reader(STDIN_FILENO, limit);
    std::string text;
    for (;;) {
        const ScriptReader::Result result = reader.next(text);
        JsonWriter record;
        switch (result) {
        case ScriptReader::Result::Line:
            if (!put(line(text)))
                return 1;
            continue;
        case ScriptReader::Result::End: record.beginObject().key("end").boolean(true).endObject(); break;
        case ScriptReader::Result::TooLong:
        case ScriptReader::Result::ReadError:
            record.beginObject().key("refused").string(result == ScriptReader::Result::TooLong ? "too long"
                                                                                               : "read error");
            record.key("why").string(reader.refusal(result)).endObject();
            break;
        }
        return put(record) ? 0 : 1;
    }
}
