"""The web edition's start in Firefox ESR and in WebKitGTK, each against the plainest page a player
could open instead (one label in a 776 x 374 box), both served by tools/webserve.py as
`make web-run` serves them, in the browsers tests/web/engines.py drives.

For each engine, medians of RUNS pairs of loads (alternating the two pages, the first pair left
out as it warms the browser up), each from its navigation: the plain page's first contentful
paint; the game's first contentful paint; and the game's ready, the moment it has its controls,
icon and hand pointer and takes input (its `quorbin-ready` mark), against the plain page's
first paint. Each load revalidates its files (304), as a player's reload does. Firefox's goal is
1.5 times the plain page; WebKit's figures are shown with none.

Usage: engines_bench.py TOOLS_DIR WEB_DIR NODE_MODULES [RUNS]
"""

import os
import shutil
import signal
import statistics
import sys
import tempfile
import time

sys.path.insert(0, sys.argv[1])
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import engines  # noqa: E402
import webserve  # noqa: E402

WEB_DIR, NODE_MODULES = sys.argv[2], sys.argv[3]
RUNS = int(sys.argv[4]) if len(sys.argv) > 4 else 20
GOALS = {"firefox": 1.5, "webkit": None}

BASELINE = """<!doctype html>
<html lang="it"><head><meta charset="utf-8"><title>baseline</title></head>
<body style="margin:0"><div style="width:776px;height:374px">PUNTI PER VINCERE</div></body></html>
"""

# The page's figures once it has them all, or null.
FIGURES = """(() => {
  const paint = performance.getEntriesByName('first-contentful-paint')[0]?.startTime;
  const ready = performance.getEntriesByName('quorbin-ready')[0]?.startTime;
  return paint === undefined || (%s && ready === undefined) ? null : [paint, ready ?? null];
})()"""


def load(browser, url, game):
    browser.goto(url)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        figures = browser.evaluate(FIGURES % ("true" if game else "false"))
        if figures:
            return figures
        time.sleep(0.01)
    raise RuntimeError("no figures from %s" % url)


def measure(browser, server):
    plain, paint, ready = [], [], []
    for run in range(RUNS + 1):
        p, r = load(browser, server.url + "game/index.html", True)
        b, _ = load(browser, server.url + "baseline/index.html", False)
        if run:
            paint.append(p)
            ready.append(r)
            plain.append(b)
    return statistics.median(plain), statistics.median(paint), statistics.median(ready)


def main():
    # Ended by a signal (a test's time limit), the browsers, their X server and bus still end.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    folder = tempfile.mkdtemp(prefix="quorbin-engines-bench-")
    status = 0
    try:
        shutil.copytree(WEB_DIR, os.path.join(folder, "game"))
        os.makedirs(os.path.join(folder, "baseline"))
        with open(os.path.join(folder, "baseline", "index.html"), "w") as f:
            f.write(BASELINE)
        server = webserve.Server(folder)
        print("QUORBIN's start in each engine against a plain page with one label; medians of %d runs\n" % RUNS)
        print("| engine  | plain paint (ms) | game paint (ms) | game ready (ms) | ready / plain |    goal | met |")
        print("|---------|------------------|-----------------|-----------------|---------------|---------|-----|")
        try:
            for name, goal in GOALS.items():
                browser = engines.Firefox(NODE_MODULES, 900, 500) if name == "firefox" else engines.WebKit(900, 500)
                try:
                    plain, paint, ready = measure(browser, server)
                finally:
                    browser.close()
                ratio = ready / plain
                met = "-" if goal is None else "yes" if ratio <= goal else "no"
                if met == "no":
                    status = 1
                print(
                    "| %-7s | %16.1f | %15.1f | %15.1f | %11.2f x | %7s | %-3s |"
                    % (name, plain, paint, ready, ratio, "-" if goal is None else "<= %.1f x" % goal, met)
                )
        finally:
            server.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return status


sys.exit(main())
