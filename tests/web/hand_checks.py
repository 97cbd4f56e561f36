"""The web edition in a player's hand, in headless Chromium, one part a run:

phone  A phone held upright (360 x 740 at ratio 3) and sideways (800 x 360), touch only: the window
       centred and whole on the screen, nothing to scroll, the game's name beside it and never over
       it, the line that asks to turn the phone only upright; sideways every control at least
       24 x 24 CSS pixels, upright each where the window shows it; a whole game played by taps on
       each; no pull to refresh and no zoom by a double tap, while a pinch still zooms; the name
       the page's largest contentful paint. And a wide desktop screen: the window at its own size in
       the middle of it, the name below.
start  The page's start on a slow phone (the CPU 4 times slower, 150 ms and 1.6 Mbit/s): taps on the
       first frame, made before the core has started, given to it in order; the page opened from
       the disk saying that the folder must be served, and how; and leaving the page asking first
       while a game is under way, and only then.
zoom   The browser's zoom at 125 % and 175 % and a screen of ratio 1.25, with the window at places
       where its edges fall between device pixels either way: the screen shows the canvas's own
       pixels one for one, as the browser counts them and as the page counts them itself.

Usage: hand_checks.py TOOLS_DIR WEB_DIR PART
"""

import asyncio
import contextlib
import json
import math
import os
import sys

sys.path.insert(0, sys.argv[1])
import websockets  # noqa: E402

import webdrive  # noqa: E402
from checking import check, outcome  # noqa: E402

WEB_DIR = os.path.abspath(sys.argv[2])
PART = sys.argv[3]


async def until(session, expression, seconds=10.0):
    """Whether `expression` comes true in the page within `seconds`."""
    deadline = asyncio.get_running_loop().time() + seconds
    while True:
        with contextlib.suppress(RuntimeError):
            if await session.evaluate(expression):
                return True
        if asyncio.get_running_loop().time() > deadline:
            return False
        await asyncio.sleep(0.01)


STATE = "JSON.parse(quorbinDriver.stateLine())"

# The window on the page and what lies round it: the window's box, the viewport, what scrolls, the
# name and the line that asks to turn the phone.
LAYOUT = """(() => {
  const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
  const turn = document.getElementById('turn');
  const page = document.scrollingElement;
  return {
    window: box(document.getElementById('window')),
    viewport: [innerWidth, innerHeight],
    scroll: [page.scrollWidth, page.scrollHeight, scrollX, scrollY],
    zoom: visualViewport.scale,
    name: box(document.querySelector('h1')),
    nameText: document.querySelector('h1').textContent,
    turn: getComputedStyle(turn).display === 'none' ? null : box(turn),
    turnText: turn.textContent,
    canvas: [document.getElementById('paint').width, document.getElementById('paint').height],
    ratio: devicePixelRatio,
  };
})()"""

# Every control in sight that a finger presses, as the page lays it out: its name, and its box in
# CSS pixels.
TARGETS = """[...document.querySelectorAll('#window .control')]
  .filter((e) => ['button', 'radio', 'checkbox', 'slider'].includes(e.getAttribute('role'))
    && e.getAttribute('aria-hidden') === 'false' && getComputedStyle(e).visibility !== 'hidden')
  .map((e) => { const r = e.getBoundingClientRect(); return [e.dataset.name, r.left, r.top, r.width, r.height]; })"""


def inside(inner, outer, slack=0.5):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox - slack and y >= oy - slack and x + w <= ox + ow + slack and y + h <= oy + oh + slack


def apart(a, b):
    return (
        a[0] + a[2] <= b[0] + 0.5 or b[0] + b[2] <= a[0] + 0.5 or a[1] + a[3] <= b[1] + 0.5 or b[1] + b[3] <= a[1] + 0.5
    )


class Fingers:
    """Taps on the page of a session with touch emulated, at pixels of the window."""

    def __init__(self, session):
        self.session = session

    async def at(self, x, y):
        """Presses and lifts a finger at window pixel (x, y), wherever the window lies."""
        left, top, width, height = await self.session.evaluate(
            "(() => { const r = document.getElementById('window').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()"
        )
        point = {"x": left + (x + 0.5) * width / webdrive.WIDTH, "y": top + (y + 0.5) * height / webdrive.HEIGHT}
        await self.session.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        await self.session.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def tap(self, name, then=None, at=None):
        """A tap on the control `name`, at its centre or `at` pixels from its left; then whether
        `then` comes true."""
        left, top, width, height = await self.session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        await self.at(left + (at if at is not None else width // 2), top + height // 2)
        return then is None or check(await until(self.session, then), "a tap on %s: %s" % (name, then))


async def page_rules(session, where):
    """What the page asks of the browser round the window: no pull to refresh, no zoom by a double
    tap on the window or the ground round it, and a pinch free to zoom; a description."""
    rules = await session.evaluate(
        """(() => {
      const style = (e) => getComputedStyle(e);
      return {
        overscroll: [document.documentElement, document.body].map((e) => style(e).overscrollBehaviorY),
        touch: [document.documentElement, document.body, document.getElementById('window')].map(
          (e) => style(e).touchAction),
        viewport: document.querySelector('meta[name=viewport]').content,
        description: document.querySelector('meta[name=description]')?.content || '',
      };
    })()"""
    )
    check(rules["overscroll"] == ["none", "none"], "%s: no pull to refresh: %s" % (where, rules["overscroll"]))
    check(
        rules["touch"] == ["manipulation"] * 3,
        "%s: no zoom by a double tap, page and window: %s" % (where, rules["touch"]),
    )
    viewport = rules["viewport"].replace(" ", "").lower()
    check(
        "width=device-width" in viewport and "user-scalable=no" not in viewport and "maximum-scale" not in viewport,
        "%s: the player may zoom: %s" % (where, rules["viewport"]),
    )
    check(len(rules["description"]) > 40, "%s: the page describes itself: %r" % (where, rules["description"]))


async def phone_layout(session, where, upright):
    """The window centred and whole on the screen, as large as it fits, nothing to scroll; the name
    and (upright) the line that asks to turn the phone on the screen and clear of the window; the
    canvas one pixel for each device pixel of the window."""
    layout = await session.evaluate(LAYOUT)
    x, y, w, h = layout["window"]
    vw, vh = layout["viewport"]
    screen = [0, 0, vw, vh]
    check(inside(layout["window"], screen), "%s: the window is whole on the screen: %s" % (where, layout))
    check(abs(x - (vw - x - w)) <= 1, "%s: the window is centred across: %s" % (where, layout["window"]))
    # Upright the window fills the width; sideways, the height.
    fills = w if upright else h
    check(fills >= (vw if upright else vh) - 1, "%s: the window as large as it fits: %s" % (where, layout["window"]))
    check(abs(w / h - 776 / 374) < 0.01, "%s: the window keeps its shape: %s" % (where, layout["window"]))
    if not upright:
        check(abs(y - (vh - y - h)) <= 1, "%s: the window is centred down: %s" % (where, layout["window"]))
    sw, sh, sx, sy = layout["scroll"]
    check(sw <= vw and sh <= vh and sx == 0 and sy == 0, "%s: nothing scrolls: %s" % (where, layout["scroll"]))
    check(layout["zoom"] == 1, "%s: the page is not zoomed: %s" % (where, layout["zoom"]))
    name = layout["name"]
    check(
        layout["nameText"] == "QUORBIN - DADI PER UN GIOCATORE"
        and inside(name, screen)
        and apart(name, layout["window"])
        and max(name[2], name[3]) > 100,
        "%s: the name on the screen, clear of the window: %s" % (where, name),
    )
    turn = layout["turn"]
    if upright:
        check(
            turn is not None
            and layout["turnText"] == "RUOTA IL TELEFONO"
            and inside(turn, screen)
            and apart(turn, layout["window"])
            and apart(turn, name),
            "%s: RUOTA IL TELEFONO on the screen, clear of the window and the name: %s" % (where, turn),
        )
    else:
        check(turn is None, "%s: no line to turn the phone: %s" % (where, turn))
    ratio = layout["ratio"]

    # Each edge on the device pixel it falls nearest, a half up, as the browser snaps it.
    def nearest(v):
        return math.floor(v * ratio + 0.5)

    pixels = [nearest(x + w) - nearest(x), nearest(y + h) - nearest(y)]
    check(layout["canvas"] == pixels, "%s: the canvas holds the window's device pixels: %s" % (where, layout))
    return layout


async def largest_paint(session, where):
    """The page's largest contentful paint is its name: real text, seen at once."""
    largest = await session.evaluate(
        """Promise.race([
      new Promise((done) => new PerformanceObserver((list) => {
        const last = list.getEntries().at(-1);
        done(last?.element ? [last.element.tagName, last.element.textContent] : null);
      }).observe({ type: 'largest-contentful-paint', buffered: true })),
      new Promise((done) => setTimeout(() => done('none'), 5000)),
    ])"""
    )
    check(
        largest == ["H1", "QUORBIN - DADI PER UN GIOCATORE"],
        "%s: the largest contentful paint is the name: %s" % (where, largest),
    )


async def desktop(session, url):
    """A wide desktop screen: the window at its own size in the middle, the name below it, nothing
    to scroll."""
    where = "a desktop, 1920 x 1080"
    await webdrive.open_page(session, url + "index.html", width=1920, height=1080)
    await largest_paint(session, where)
    layout = await session.evaluate(LAYOUT)
    x, y, w, h = layout["window"]
    name = layout["name"]
    check([w, h] == [776, 374], "%s: the window at its own size: %s" % (where, layout["window"]))
    check(
        abs(x - (1920 - x - w)) <= 1 and abs(y - (1080 - name[1] - name[3])) <= 1,
        "%s: the window and the name below it in the middle: %s, %s" % (where, layout["window"], name),
    )
    check(
        apart(name, layout["window"]) and abs(name[1] - (y + h)) <= 1 and abs(name[0] + name[2] / 2 - 960) <= 1,
        "%s: the name just below the window: %s" % (where, name),
    )
    sw, sh, sx, sy = layout["scroll"]
    check(sw <= 1920 and sh <= 1080 and sx == 0 and sy == 0, "%s: nothing scrolls: %s" % (where, layout["scroll"]))


async def phone_targets(session, where, upright):
    """Every control in sight laid out where the window shows it (the window's pixels times its
    scale), and sideways at least 24 x 24 CSS pixels."""
    x, y, w, h = (await session.evaluate(LAYOUT))["window"]
    scale = w / webdrive.WIDTH
    targets = await session.evaluate(TARGETS)
    check(targets, "%s: controls in sight" % where)
    for name, left, top, width, height in targets:
        rx, ry, rw, rh = await session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        placed = [x + rx * scale, y + ry * scale, rw * scale, rh * scale]
        check(
            all(abs(a - b) < 0.5 for a, b in zip(placed, [left, top, width, height])),
            "%s: %s lies where the window shows it: %s, not %s" % (where, name, [left, top, width, height], placed),
        )
        if not upright:
            check(width >= 24 and height >= 24, "%s: %s is at least 24 x 24: %g x %g" % (where, name, width, height))
    return targets


async def phone(session, url, width, height, upright):
    where = "%s, %d x %d" % ("upright" if upright else "sideways", width, height)
    await session.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    await webdrive.open_page(session, url + "index.html?driver", ratio=3, width=width, height=height, mobile=True)
    await largest_paint(session, where)
    await page_rules(session, where)
    await phone_layout(session, where, upright)
    fingers = Fingers(session)
    await session.evaluate("quorbinDriver.rand(Array.from({length: 400}, (_, k) => ((k * 5) % 6 + 0.5) / 6))")

    # A double tap on the ground round the window, and one on the window: neither zooms.
    layout = await session.evaluate(LAYOUT)
    ground = {"x": layout["viewport"][0] / 2, "y": 4 if upright else layout["viewport"][1] / 2}
    if not upright:
        ground["x"] = 4
    for _ in range(2):
        await session.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[ground])
        await session.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    await phone_targets(session, where + ", the start screen", upright)

    # The computer's panel, its strength set by a tap on its slider, and the game entered.
    if not await fingers.tap("Option1(1)", STATE + ".controls['Option1(1)'].Value === true"):
        return
    await phone_targets(session, where + ", the computer's panel", upright)
    await fingers.tap("Label17", STATE + ".vars.DDD === 30", at=0)
    if not await fingers.tap("Command3(1)", STATE + ".controls.Frame4.Visible === false"):
        return
    await phone_targets(session, where + ", the game", upright)
    for turn in range(13):
        await fingers.tap("Command1", STATE + ".vars.C2 === 1")
        if turn == 0:
            await phone_targets(session, where + ", after a throw", upright)
            await fingers.tap("Pict(2)", STATE + ".controls['Pict(2)'].BackColor === 65535")
            await fingers.tap("Pict(2)", STATE + ".controls['Pict(2)'].BackColor === 16777215")
            await fingers.tap("Option2(1)", STATE + ".controls['Option2(1)'].Value === true")
        if not await fingers.tap("Command4(%d)" % turn, STATE + ".vars.cont === %d" % (turn + 1)):
            return
    check(
        await session.evaluate(STATE + ".controls.Command1.Caption.trim() === 'FINE ROUND'"), where + ": the game ends"
    )
    await fingers.tap("Command5", "(({hum, com}) => hum + com === 1)(%s.vars)" % STATE)
    await phone_layout(session, where + ", after a game", upright)


async def phone_part(server, session):
    await desktop(session, server.url)
    await phone(session, server.url, 360, 740, upright=True)
    await phone(session, server.url, 800, 360, upright=False)


async def first_taps(session, url):
    """On a slow phone the first frame shows while the core still loads; taps on it then, COMPUTER
    and its panel's ENTRA, are given to the core in order once it starts: the game is against the
    computer. The core's bytes are held until the taps are made, so that they come before it."""
    held = []

    def hold(message):
        if message.get("method") == "Fetch.requestPaused":
            held.append(message["params"]["requestId"])

    session.listeners.append(hold)
    await session.send("Page.enable")
    await session.send("Runtime.enable")
    await session.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    await session.send("Emulation.setDeviceMetricsOverride", width=800, height=360, deviceScaleFactor=3, mobile=True)
    await session.send("Network.enable")
    await session.send(
        "Network.emulateNetworkConditions",
        offline=False,
        latency=150,
        downloadThroughput=1.6e6 / 8,
        uploadThroughput=750e3 / 8,
    )
    await session.send("Emulation.setCPUThrottlingRate", rate=4)
    # The driver's page loads the driver's core (quorbin-drive-core.wasm): the pattern takes either.
    await session.send("Fetch.enable", patterns=[{"urlPattern": "*core.wasm"}])
    await session.send("Page.navigate", url=url + "index.html?driver")
    drawn = "document.getElementById('paint')?.width > 300"
    check(await until(session, drawn, 30), "the first frame is drawn on a slow phone")
    check(held, "the core's bytes are held")
    check(
        await session.evaluate("document.documentElement.dataset.ready === undefined"), "the core has not started yet"
    )
    start = await session.evaluate("JSON.parse(document.getElementById('start').textContent).model")
    names = await session.evaluate("JSON.parse(document.getElementById('start').textContent).table.map((e) => e.name)")
    fingers = Fingers(session)
    # COMPUTER, then ENTRA where its panel shows it (the other panel's lies at the same place).
    for name in ("Option1(1)", "Command3(1)"):
        m = start[names.index(name)]
        await fingers.at(m["at"][0] + m["rect"][2] // 2, m["at"][1] + m["rect"][3] // 2)
    for request in held:
        await session.send("Fetch.continueRequest", requestId=request)
    check(await until(session, "document.documentElement.dataset.ready === 'true'", 30), "the core starts")
    state = json.loads(await session.evaluate("quorbinDriver.stateLine()"))
    check(
        state["controls"]["Option1(1)"]["Value"] is True
        and state["controls"]["Frame4"]["Visible"] is False
        and state["controls"]["Label22"]["Caption"].strip() == "COMPUTER",
        "the taps before the core started are given to it in order: COMPUTER %s, the start screen %s, against %r"
        % (
            state["controls"]["Option1(1)"]["Value"],
            "shown" if state["controls"]["Frame4"]["Visible"] else "left",
            state["controls"]["Label22"]["Caption"],
        ),
    )
    check(
        await session.evaluate("!document.getElementById('served')"),
        "the window's first frame replaces what the page says of itself",
    )
    await session.send("Fetch.disable")
    session.listeners.remove(hold)
    await session.send("Emulation.setCPUThrottlingRate", rate=1)
    await session.send(
        "Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1
    )
    await session.send("Emulation.setTouchEmulationEnabled", enabled=False)


async def from_the_disk(session):
    """Opened from the disk, where the page's modules never load: the page says in its own words
    that the folder must be served, and how, where the window would be, and shows no busy pointer."""
    await session.send(
        "Emulation.setDeviceMetricsOverride",
        width=webdrive.PAGE_WIDTH,
        height=webdrive.PAGE_HEIGHT,
        deviceScaleFactor=1,
        mobile=False,
    )
    await session.send("Page.navigate", url="file://" + os.path.join(WEB_DIR, "index.html"))
    note = "document.getElementById('served')"
    shown = await until(
        session, "location.protocol === 'file:' && getComputedStyle(%s).visibility === 'visible'" % note
    )
    said = await session.evaluate(
        """(() => {
      const note = %s;
      if (!note) return null;
      const r = note.getBoundingClientRect();
      const over = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { text: note.textContent, box: [r.left, r.top, r.width, r.height], seen: note.contains(over),
               busy: getComputedStyle(document.getElementById('window')).cursor };
    })()"""
        % note
    )
    check(
        shown
        and said
        and "make web-run" in said["text"]
        and "SERVER WEB" in said["text"]
        and said["seen"]
        and said["box"][2] > 300,
        "from the disk the page says it must be served, and how: %s" % said,
    )
    check(said and said["busy"] != "progress", "from the disk no busy pointer: %s" % (said and said["busy"]))


async def leaving(session, url):
    """Leaving the page (a reload) asks first while a game is under way, and only then: not on the
    start screen, nor once the game is over, nor after EXIT; asked, the player may stay."""
    asked = []

    went = []  # the documents the page went to

    def heard(message):
        if message.get("method") == "Page.javascriptDialogOpening":
            asked.append(message["params"]["type"])
        if message.get("method") == "Page.frameNavigated" and "parentId" not in message["params"]["frame"]:
            went.append(message["params"]["frame"]["url"])

    session.listeners.append(heard)
    session.leave_at_once = False

    async def open_it():
        await webdrive.open_page(session, url + "index.html?driver")
        await session.evaluate("quorbinDriver.rand(Array.from({length: 400}, (_, k) => ((k * 7) % 6 + 0.5) / 6))")

    async def click(name):
        left, top, width, height = await session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        await webdrive.click_at(session, left + width // 2, top + height // 2)

    async def reload(where, asks):
        """A reload: asked about it where a game is under way, the player stays; elsewhere the page
        goes, and is opened anew."""
        # The page has taken the last click: its handler is there before the reload, or is not.
        check(
            await until(session, "quorbinDriver.asksBeforeLeaving() === %s" % json.dumps(asks)),
            "%s: the page holds a handler for leaving: %s" % (where, asks),
        )
        await session.evaluate("window.__quorbinStayed = true")
        asked.clear()
        went.clear()
        # The reload is sent at once; it asks first, or the page goes to its new document.
        await session.send("Page.reload")
        deadline = asyncio.get_running_loop().time() + 20
        while not asked and not went and asyncio.get_running_loop().time() < deadline:
            await asyncio.sleep(0.01)
        if asked:
            await session.send("Page.handleJavaScriptDialog", accept=not asks)
        check(asked == (["beforeunload"] if asks else []), "%s: leaving asks %s: %s" % (where, asks, asked))
        stayed = await session.evaluate("window.__quorbinStayed === true")
        if asks:
            check(
                stayed and await session.evaluate("quorbinDriver.asksBeforeLeaving()"),
                "%s: asked, the player stays in the game" % where,
            )
        if not stayed:
            await open_it()
            if asks:
                await click("Option1(1)")
                await click("Command3(1)")

    await open_it()
    # A click first: a page that nobody has touched is left without asking anyway.
    await click("Option1(1)")
    await reload("the start screen", False)
    await click("Option1(1)")
    await click("Command3(1)")
    await reload("the game entered", True)
    await click("Command1")
    await reload("after a throw", True)
    await click("Command6")
    await reload("after EXIT", False)
    await click("Command3(0)")
    for turn in range(13):
        await click("Command1")
        await click("Command4(%d)" % turn)
        if turn < 12:
            check(await session.evaluate("quorbinDriver.asksBeforeLeaving()"), "turn %d: a game under way" % (turn + 1))
    check(await session.evaluate(STATE + ".controls.Command1.Caption.trim() === 'FINE ROUND'"), "a game of clicks ends")
    await reload("the game over", False)
    await click("Command3(0)")
    await click("Command5")
    await reload("a new game not yet thrown", False)
    session.listeners.remove(heard)
    session.leave_at_once = True


async def start_part(server, session):
    await first_taps(session, server.url)
    await from_the_disk(session)
    await leaving(session, server.url)


# The screen's pixels where the canvas lies, against the canvas's own: how many differ, given the
# screenshot as a data: address. The canvas lies on the device pixels its edges fall nearest.
ONE_FOR_ONE = """(async (address) => {
  const image = new Image();
  image.src = address;
  await image.decode();
  const canvas = document.getElementById('paint');
  const r = canvas.getBoundingClientRect();
  const x = Math.round(r.left * devicePixelRatio), y = Math.round(r.top * devicePixelRatio);
  const { width, height } = canvas;
  const copy = Object.assign(document.createElement('canvas'), { width, height });
  const c = copy.getContext('2d');
  c.drawImage(image, -x, -y);
  const shown = c.getImageData(0, 0, width, height).data;
  const drawn = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let differ = 0;
  for (let p = 0; p < shown.length; p += 4)
    if (shown[p] !== drawn[p] || shown[p + 1] !== drawn[p + 1] || shown[p + 2] !== drawn[p + 2]) differ++;
  const covered = [Math.round(r.right * devicePixelRatio) - x, Math.round(r.bottom * devicePixelRatio) - y];
  return { differ, canvas: [width, height], covered, at: [r.left, r.top], ratio: devicePixelRatio,
           screen: [image.naturalWidth, image.naturalHeight] };
})"""

# The page as the browser counts device pixels nowhere: the page counts them itself.
NO_COUNT = "delete ResizeObserverEntry.prototype.devicePixelContentBoxSize;"


async def zoomed(ratio, zoom, heights):
    """Opens the page in a browser at screen ratio `ratio` and zoom `zoom`, in viewports `heights`
    device-independent pixels tall in turn, with the browser's count of device pixels and without
    it, and checks the canvas shown one for one in each; gives the canvas's heights."""
    found = []
    server = webdrive.Server(WEB_DIR)
    browser = webdrive.Browser(ratio, 1400, 900, zoom=zoom)
    try:
        socket = await websockets.connect(browser.page, max_size=64 * 1024 * 1024)
        try:
            session = webdrive.Session(socket)
            await session.send("Page.enable")
            await session.send("Runtime.enable")
            for counted in (True, False):
                if not counted:
                    await session.send("Page.addScriptToEvaluateOnNewDocument", source=NO_COUNT)
                for height in heights:
                    where = "ratio %g, zoom %d %%, %s, a viewport %d tall" % (
                        ratio,
                        zoom * 100,
                        "counted by the browser" if counted else "counted by the page",
                        height,
                    )
                    # The viewport's size in device-independent pixels, at the screen's own ratio (0
                    # keeps it).
                    await session.send(
                        "Emulation.setDeviceMetricsOverride",
                        width=1400,
                        height=height,
                        deviceScaleFactor=0,
                        mobile=False,
                    )
                    await session.send("Page.navigate", url=server.url + "index.html?driver")
                    check(await until(session, "document.documentElement.dataset.ready === 'true'"), where + ": ready")
                    await session.evaluate("new Promise((done) => requestAnimationFrame(() => setTimeout(done)))")
                    shot = await session.send("Page.captureScreenshot", format="png")
                    seen = await session.evaluate("(%s)('data:image/png;base64,%s')" % (ONE_FOR_ONE, shot["data"]))
                    check(
                        abs(seen["ratio"] - ratio * zoom) < 1e-6 and seen["canvas"] == seen["covered"],
                        "%s: the canvas holds the device pixels it covers: %s" % (where, seen),
                    )
                    check(seen["differ"] == 0, "%s: the screen shows the canvas one for one: %s" % (where, seen))
                    found.append(seen["canvas"][1])
        finally:
            await socket.close()
    finally:
        browser.close()
        server.close()
    return found


async def zoom_part():
    # Viewports a pixel apart in height, which put the window's top edge on a quarter of a device
    # pixel and three quarters, so that its bottom edge rounds one way and the other.
    for ratio, zoom in ((1, 1.25), (1, 1.75), (1.25, 1)):
        heights = await zoomed(ratio, zoom, (800, 801, 802, 803))
        expected = math.floor(374 * ratio * zoom + 0.5)
        check(
            len(set(heights)) == 2 and expected in heights,
            "ratio %g, zoom %d %%: the canvas's height rounds both ways: %s" % (ratio, zoom * 100, heights),
        )


async def main():
    if PART == "zoom":
        await zoom_part()
    else:
        async with webdrive.served_in_chromium(WEB_DIR) as (server, session):
            await (phone_part if PART == "phone" else start_part)(server, session)
    return outcome()


sys.exit(asyncio.run(main()))
