"""The web driver's script reader (tools/webdrive.py: ScriptReader, decimal_value) against the
table of vectors that the desktop driver's reader is tested with too (scriptreader_test.cpp).

Usage: script_vectors_test.py TOOLS_DIR VECTORS_JSON
"""

import json
import math
import os
import sys
import tempfile


def read_all(webdrive, data, limit):
    """The lines the reader gives for `data`, as bytes, and how it ended."""
    webdrive.MAX_LINE_BYTES = limit
    with tempfile.TemporaryFile() as file:
        file.write(data)
        file.seek(0)
        reader = webdrive.ScriptReader(file.fileno())
        lines = []
        while True:
            try:
                line = reader.next()
            except webdrive.Refused as refused:
                return lines, "too long" if refused.status == webdrive.PARSE_ERROR else "read error"
            if line is None:
                return lines, "end"
            lines.append(line.encode("utf-8", "surrogateescape"))


def main(tools, vectors):
    sys.path.insert(0, tools)
    sys.dont_write_bytecode = True  # nothing left in the source tree
    import webdrive

    with open(vectors, encoding="utf-8") as f:
        table = json.load(f)
    failures = []
    for row in table["lines"]:
        got = read_all(webdrive, row["bytes"].encode("utf-8"), row.get("limit", 1 << 20))
        expected = ([line.encode("utf-8") for line in row["lines"]], row["end"])
        if got != expected:
            failures.append("lines, %s: %r, not %r" % (row["name"], got, expected))
    for row in table["decimals"]:
        token = row["token"]
        value = webdrive.decimal_value(token)
        if row["value"] is None:
            if value is not None:
                failures.append("decimal %r read as %r, not refused" % (token, value))
            continue
        expected = float(row["value"])
        if value is None or value != expected or math.copysign(1, value) != math.copysign(1, expected):
            failures.append("decimal %r read as %r, not %r" % (token, value, expected))
    for failure in failures:
        print(failure, file=sys.stderr)
    print("%d lines and %d decimals read" % (len(table["lines"]), len(table["decimals"])))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2]))
