"""The web driver's script reading against the table of vectors that the desktop driver's reader is
tested with too (scriptreader_test.cpp): each script goes through tools/webdrive.py's ScriptLines,
which pipes it through quorbin-script-lines, the same reader compiled on its own, and the test
reads what the web driver plays: the tokens of each line, how the script ends, and the value of
each decimal token of a rand line.

Usage: script_vectors_test.py TOOLS_DIR QUORBIN_SCRIPT_LINES VECTORS_JSON
"""

import json
import math
import os
import re
import sys
import tempfile


def read_all(webdrive, program, data, limit=None):
    """The lines the web driver reads from `data`, each as its tokens, and how the script ended."""
    with tempfile.TemporaryFile() as file:
        file.write(data)
        file.seek(0)
        reader = webdrive.ScriptLines(program, file.fileno(), limit)
        lines = []
        try:
            while True:
                try:
                    line = reader.next()
                except webdrive.Refused as refused:
                    return lines, "too long" if refused.status == webdrive.PARSE_ERROR else "read error"
                if line is None:
                    return lines, "end"
                lines.append(line)
        finally:
            reader.close()


def tokens(line):
    """The tokens the drivers split a line into: the runs between blanks and tabs."""
    return [t for t in re.split("[ \t]+", line) if t]


def main(tools, program, vectors):
    sys.path.insert(0, tools)
    sys.dont_write_bytecode = True  # nothing left in the source tree
    import webdrive

    with open(vectors, encoding="utf-8") as f:
        table = json.load(f)
    failures = []
    for row in table["lines"]:
        lines, end = read_all(webdrive, program, row["bytes"].encode("utf-8"), row.get("limit"))
        got = ([line.tokens for line in lines], end)
        expected = ([tokens(line) for line in row["lines"]], row["end"])
        if got != expected:
            failures.append("lines, %s: %r, not %r" % (row["name"], got, expected))

    # Every decimal as a rand line's value, in one script; a token that holds a blank or is empty
    # is never one token of a line, and only the desktop's reader sees it (scriptreader_test.cpp).
    rows = [row for row in table["decimals"] if tokens(row["token"]) == [row["token"]]]
    script = "".join("rand %s\n" % row["token"] for row in rows).encode("utf-8")
    lines, end = read_all(webdrive, program, script)
    if end != "end" or len(lines) != len(rows):
        failures.append("decimals: %d lines read, ending %s, not %d" % (len(lines), end, len(rows)))
    for row, line in zip(rows, lines):
        token = row["token"]
        value = line.decimals[1]
        if row["value"] is None:
            if value is not None:
                failures.append("decimal %r read as %r, not refused" % (token, value))
            continue
        expected = float(row["value"])
        if value is None or value != expected or math.copysign(1, value) != math.copysign(1, expected):
            failures.append("decimal %r read as %r, not %r" % (token, value, expected))
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d lines and %d decimals read" % (len(table["lines"]), len(rows)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]))
