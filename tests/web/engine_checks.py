"""The web edition in Firefox ESR or in WebKitGTK (tests/web/engines.py), where the checks that run
in Chromium apply there too:

- a player's page asks once for each of its files (the core's bytes among them), never for the
  driver's core, and gets ready;
- a recorded session of whole games (tests/traces/computer-games.txt) played by pointer events at
  the controls, every state line the recorded one;
- the start screen as the page draws it at ratio 1 against Chromium's: the same pixel everywhere
  but within a pixel of the ink of either one's glyphs (what is neither flat nor on the controls'
  long edge lines, by shots_compare.py's measures), which each engine shapes and places its own way;
- the keyboard: the first Tab and the first Shift+Tab from outside the window each show the focus
  ring, Tab visits the core's stops in its order, and Space on ENTRA starts the game;
- the browser's zoom, in Firefox: the canvas holds a pixel for each device pixel it covers;
- and, in Firefox, no console message from the page in any of that.

Usage: engine_checks.py ENGINE TOOLS_DIR WEB_DIR TRACE NODE_MODULES
"""

import asyncio
import base64
import json
import os
import shutil
import signal
import sys
import tempfile

import numpy

sys.path.insert(0, sys.argv[2])
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import shots_compare  # noqa: E402
import webdrive  # noqa: E402
import webserve  # noqa: E402
from checking import check, outcome  # noqa: E402

ENGINE, TOOLS, WEB, TRACE, NODE_MODULES = sys.argv[1:6]
WIDTH, HEIGHT = webdrive.WIDTH, webdrive.HEIGHT
CANVAS = "document.getElementById('paint').toDataURL()"


# The paths the server answered, in order, each without its query.
ASKED = []


def note(requestline, code):
    parts = requestline.split(" ")
    if len(parts) > 1:
        ASKED.append(parts[1].split("?")[0])


def until(browser, expression, tries=400):
    for _ in range(tries):
        if browser.evaluate(expression):
            return True
        asyncio.run(asyncio.sleep(0.025))
    return False


def open_page(browser, url):
    browser.goto(url)
    return until(browser, "document.documentElement.dataset.ready === 'true'")


def on_page(browser, x, y):
    left, top, width, height = browser.evaluate("quorbinDriver.box()")
    return left + x * width / WIDTH, top + y * height / HEIGHT


def play(browser, trace):
    """Plays the trace's lines; the state lines, in order."""
    lines = []
    with open(trace, encoding="utf-8") as f:
        for raw in f:
            tokens = raw.split()
            if not tokens or tokens[0].startswith("#"):
                continue
            command = tokens[0]
            if command == "rand":
                browser.evaluate("quorbinDriver.rand([%s])" % ", ".join(tokens[1:]))
            elif command in ("click", "press"):
                left, top, width, height = browser.evaluate("quorbinDriver.rect(%s)" % json.dumps(tokens[1]))
                x = left + int(tokens[2]) if command == "press" else left + width // 2
                button = tokens[3] if len(tokens) > 3 else "left"
                browser.click(*on_page(browser, x, top + height // 2), button)
            elif command == "tick":
                if len(tokens) == 1 or tokens[1].strip("0"):
                    browser.evaluate("quorbinDriver.tick()")
            elif command == "dump":
                lines.append(json.loads(browser.evaluate("quorbinDriver.stateLine()")))
    return lines


def pixels(data_url):
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(base64.b64decode(data_url.split(",", 1)[1]))
        f.flush()
        return shots_compare.read_png(f.name)


async def chromium_start_screen(folder):
    async with webdrive.served_in_chromium(folder) as (server, session):
        await webdrive.open_page(session, server.url + "index.html?driver")
        return await session.evaluate(CANVAS)


def ink(image):
    """Where a picture is neither flat nor on one of the controls' long edge lines: the glyphs, and
    the rims of the pictures' round shapes."""
    lines = shots_compare.along_lines(image, shots_compare.LINE_RUN) & shots_compare.edge_colour(image)
    return ~shots_compare.flat(image, 1) & ~lines


def against_chromium(ours, chromium):
    """None where the two pictures agree exactly but within a pixel of either one's glyphs (each
    engine shapes and places text its own way, to a pixel or two); else where they do not."""
    a, b = pixels(chromium), pixels(ours)
    if a.shape != b.shape:
        return "sizes differ: %s against %s" % (a.shape, b.shape)
    wrong = (a != b).any(axis=2) & ~shots_compare.near(ink(a) | ink(b), 1)
    if wrong.any():
        ys, xs = numpy.nonzero(wrong)
        return "%d pixels differ away from glyphs, first at (%d, %d)" % (len(xs), xs[0], ys[0])
    return None


# Whether the focus is on one of the window's controls.
IN_WINDOW = "!!document.activeElement?.closest('#window')"


def keyboard(browser, url):
    for shift in (False, True):
        check(open_page(browser, url), "the page gets ready for the keys")
        before = browser.evaluate(CANVAS)
        # Shift+Tab from outside comes to the page's last stops first (how to play's mark), then
        # into the window.
        for _ in range(4):
            browser.key("Tab", shift)
            if until(browser, IN_WINDOW, 80):
                break
        check(
            until(browser, "%s !== %s" % (CANVAS, json.dumps(before)), 80),
            "the first %sTab from outside the window draws the focus ring" % ("Shift+" if shift else ""),
        )
    check(open_page(browser, url), "the page gets ready again")
    stops = browser.evaluate("quorbinDriver.tabStops()")
    visited = []
    for _ in stops:
        browser.key("Tab")
        until(browser, "quorbinDriver.settled()", 80)
        visited.append(browser.evaluate("document.activeElement?.getAttribute('aria-label') || ''"))
    check(visited == stops, "Tab visits the core's stops in order: %s, not %s" % (visited, stops))
    # Past the window's last stop Tab goes on through the page's own (how to play) and round.
    for _ in range(len(stops) + 8):
        if browser.evaluate("document.activeElement?.getAttribute('aria-label') || ''") == "ENTRA":
            break
        browser.key("Tab")
        until(browser, "quorbinDriver.settled()", 80)
    on_entra = browser.evaluate("document.activeElement?.getAttribute('aria-label')") == "ENTRA"
    before = browser.evaluate("quorbinDriver.stateLine()")
    browser.key(" ")
    check(
        on_entra and until(browser, "quorbinDriver.stateLine() !== %s" % json.dumps(before), 80),
        "Space on ENTRA starts the game",
    )


def zoomed(browser, url):
    """The canvas's pixels against the device pixels it covers, at 120 % and 144 %."""
    check(open_page(browser, url), "the page gets ready for the zoom")
    for ratio in (1.2, 1.44):
        browser.zoom(ratio)
        asyncio.run(asyncio.sleep(0.5))
        width, box = browser.evaluate(
            "[document.getElementById('paint').width, document.getElementById('paint').getBoundingClientRect().width]"
        )
        check(
            abs(width - box * ratio) <= 1,
            "at %d %% the canvas holds %d pixels across for %.1f device pixels" % (ratio * 100, width, box * ratio),
        )


def main():
    # Ended by a signal (a test's time limit), the browsers, their X server and bus still end.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    folder = tempfile.mkdtemp(prefix="quorbin-engines-")
    served = os.path.join(folder, "game")
    shutil.copytree(WEB, served)
    server = webserve.Server(served)
    server.httpd.noted = note
    url = server.url + "index.html?driver"
    browser = engines.Firefox(NODE_MODULES, 900, 500) if ENGINE == "firefox" else engines.WebKit(900, 500)
    try:
        # A player's page: each file it needs asked for once, the driver's core never.
        check(open_page(browser, server.url + "index.html"), "the page gets ready")
        asked = list(ASKED)
        for name, times in (
            ("/index.html", 1),
            ("/page.js", 1),
            ("/core-bytes.js", 1),
            ("/quorbin-core.wasm", 1),
            ("/quorbin-drive-core.wasm", 0),
        ):
            check(
                asked.count(name) == times, "%s asked for %d times: %d (%s)" % (name, times, asked.count(name), asked)
            )
        expected = [json.loads(line) for line in open(TRACE.replace(".txt", ".jsonl"), encoding="utf-8")]
        check(open_page(browser, url), "the page gets ready for the session")
        lines = play(browser, TRACE)
        check(len(lines) == len(expected), "%d state lines, %d recorded" % (len(lines), len(expected)))
        first = next((n for n, (a, b) in enumerate(zip(lines, expected)) if a != b), None)
        check(first is None, "state line %s is the recorded one" % first)
        check(open_page(browser, url), "the page gets ready for the shot")
        ours = browser.evaluate(CANVAS)
        why = against_chromium(ours, asyncio.run(chromium_start_screen(served)))
        check(why is None, "the start screen as Chromium draws it but for glyphs: %s" % why)
        keyboard(browser, url)
        if browser.zoom_step:
            # WebKit tells the page nothing of its zoom (the ratio, the resolution query and the
            # device-pixel box all stay at 100 %): the canvas is not yet crisp there when zoomed.
            print("not checked in WebKit: the canvas at the browser's zoom")
        else:
            zoomed(browser, url)
    finally:
        browser.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)
    if browser.console is None:
        # MiniBrowser under WebKitWebDriver writes none of the page's console anywhere.
        print("not checked in WebKit: the console")
    else:
        check(not browser.console, "no console message: %s" % browser.console)
    return outcome()


sys.exit(main())
