"""web/inline-start.py, which writes the window as the core starts it into the page: the page it
writes holds that window whole, and a snapshot that is cut short, empty or not the core's is
refused with nothing written; the page's policy allows its one style element by that element's
hash, and a page whose policy or style is not as expected is refused too.

Usage: inline_start_test.py WEB_SOURCE_DIR
"""

import base64
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

TOOL = os.path.join(sys.argv[1], "inline-start.py")
PAGE = os.path.join(sys.argv[1], "index.html")
GOOD = {
    "table": [{"n": 0, "name": "Label1"}],
    "fonts": [[1, 13, 10, 16]],
    "model": [{"n": 0, "caption": "</script><!--<script> & \u00e8"}],
    "pictures": {"images": [[1]]},
    "enums": {"Role": {"None": 0}},
}

# (name, snapshot text, whether it is refused)
CASES = [
    ("whole", json.dumps(GOOD), False),
    ("empty", "", True),
    ("cut short", json.dumps(GOOD)[:40], True),
    ("not an object", "[1, 2]", True),
    ("a part missing", json.dumps({k: v for k, v in GOOD.items() if k != "pictures"}), True),
    ("a part empty", json.dumps({**GOOD, "model": []}), True),
]

failures = 0
with tempfile.TemporaryDirectory() as folder:
    for name, text, refused in CASES:
        snapshot, out = os.path.join(folder, "start.json"), os.path.join(folder, "index.html")
        with open(snapshot, "w", encoding="utf-8") as f:
            f.write(text)
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([sys.executable, TOOL, PAGE, snapshot, out], capture_output=True, text=True)
        if refused:
            ok = run.returncode != 0 and not os.path.exists(out) and run.stderr.startswith("inline-start.py: ")
        else:
            with open(out, encoding="utf-8") as f:
                html = f.read()
            # The start element ends at the first "</script" after it, as an HTML parser ends it,
            # and nothing in it opens a comment or a script.
            found = re.search(r'<script type="application/json" id="start">(.*?)</script', html, re.S)
            inside = found.group(1) if found else ""
            try:
                ok = run.returncode == 0 and "<" not in inside and json.loads(inside) == GOOD
            except ValueError:
                ok = False
            # The style element by its hash, and no other inline style.
            style = re.search(r"<style>(.*?)</style>", html, re.S).group(1)
            digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode()
            policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', html).group(1)
            style_src = [d.split() for d in policy.split(";") if d.split()[:1] == ["style-src"]]
            ok = ok and style_src == [["style-src", "'self'", "'sha256-%s'" % digest]]
        print("%s: %s" % ("ok" if ok else "FAILED", name))
        failures += not ok

    # Pages whose policy cannot name their style: each refused with nothing written.
    with open(PAGE, encoding="utf-8") as f:
        page = f.read()
    PAGES = [
        ("no policy", re.sub(r"<meta http-equiv=\"Content-Security-Policy\"[^>]*>", "", page)),
        ("two style elements", page.replace("</style>", "</style><style>p{}</style>", 1)),
        ("no style-src", re.sub(r"style-src [^;]*; ", "", page)),
        ("style-src without 'unsafe-inline'", page.replace("style-src 'self' 'unsafe-inline'", "style-src 'self'")),
    ]
    for name, text in PAGES:
        variant, out = os.path.join(folder, "page.html"), os.path.join(folder, "index.html")
        with open(variant, "w", encoding="utf-8") as f:
            f.write(text)
        with open(snapshot, "w", encoding="utf-8") as f:
            f.write(json.dumps(GOOD))
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([sys.executable, TOOL, variant, snapshot, out], capture_output=True, text=True)
        ok = text != page and run.returncode != 0 and not os.path.exists(out)
        print("%s: page with %s" % ("ok" if ok else "FAILED", name))
        failures += not ok
sys.exit(1 if failures else 0)
