"""Writes the page with the window as the core starts it inside its start element.

The snapshot is the JSON object that quorbin-start.js prints: it must hold the table, the fonts,
the model, the pictures and the enums by name, or nothing is written. Every "<" in it is written as \\u003c, so that
no text of the game can end the script element or open a comment in it.

The page's Content-Security-Policy allows its inline style with 'unsafe-inline'; the page written
allows the style element it holds by its hash instead, so that no other style can be injected.

Usage: inline-start.py PAGE SNAPSHOT OUT
"""

import base64
import hashlib
import json
import re
import sys

MARKER = '<script type="application/json" id="start"></script>'
PARTS = ("table", "fonts", "model", "pictures", "enums")
POLICY = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">')
STYLE = re.compile(r"<style>(.*?)</style>", re.S)


def with_style_hash(html):
    """The page with 'unsafe-inline' of its policy's style-src replaced by the hash of its one
    style element, or a reason why not."""
    policies, styles = POLICY.findall(html), STYLE.findall(html)
    if len(policies) != 1 or len(styles) != 1:
        return None, "the page needs one Content-Security-Policy and one style element"
    policy = policies[0]
    directives = [d.strip() for d in policy.split(";")]
    style = [d for d in directives if d.split()[:1] == ["style-src"]]
    if len(style) != 1 or "'unsafe-inline'" not in style[0].split():
        return None, "the page's policy has no style-src with 'unsafe-inline'"
    digest = base64.b64encode(hashlib.sha256(styles[0].encode("utf-8")).digest()).decode()
    hashed = style[0].replace("'unsafe-inline'", "'sha256-%s'" % digest)
    new = "; ".join(hashed if d == style[0] else d for d in directives)
    return html.replace('content="%s"' % policy, 'content="%s"' % new), None


def main(page, snapshot, out):
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if html.count(MARKER) != 1:
        return "%s has no single start element" % page
    html, problem = with_style_hash(html)
    if problem:
        return "%s: %s" % (page, problem)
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
