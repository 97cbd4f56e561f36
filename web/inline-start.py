"""Writes the page with the window as the core starts it inside its start element.

The snapshot is the JSON object that quorbin-start.js prints: it must hold the table, the fonts,
the model, the pictures and the enums by name, or nothing is written. Every "<" in it is written as \\u003c, so that
no text of the game can end the script element or open a comment in it.

Usage: inline-start.py PAGE SNAPSHOT OUT
"""

import json
import sys

MARKER = '<script type="application/json" id="start"></script>'
PARTS = ("table", "fonts", "model", "pictures", "enums")


def main(page, snapshot, out):
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if html.count(MARKER) != 1:
        return "%s has no single start element" % page
    with open(snapshot, encoding="utf-8") as f:
        text = f.read()
    try:
        start = json.loads(text)
    except ValueError as error:
        return "the window at the start is no JSON (%s)" % error
    if not isinstance(start, dict) or not all(start.get(part) for part in PARTS):
        return "the window at the start lacks one of %s" % ", ".join(PARTS)
    data = json.dumps(start, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")
    with open(out, "w", encoding="utf-8") as f:
        f.write(html.replace(MARKER, MARKER.replace("></", ">" + data + "</")))
    return None


if __name__ == "__main__":
    problem = main(*sys.argv[1:])
    if problem:
        sys.exit("inline-start.py: " + problem)
