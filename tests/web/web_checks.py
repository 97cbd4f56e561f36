"""The web edition in one headless Chromium: the page as it opens (title, icon, hand pointer, the
window it was built with), a change of the screen's ratio, a whole game by keyboard only (the
slider keys on both sliders, each value checked; Tab past the used categories), the
accessibility tree and the live region against what the desktop names and says, a narrow screen
played by taps, no request beyond the page's own folder, nothing stored, no timer or animation
frame while nobody acts, and a core that fails to load.

Usage: web_checks.py TOOLS_DIR WEB_DIR [IDLE_SECONDS]
"""

import asyncio
import json
import sys

sys.path.insert(0, sys.argv[1])
import webdrive  # noqa: E402

WEB_DIR = sys.argv[2]
IDLE_SECONDS = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, flush=True)
    return condition


# Counts every timer and animation frame the page asks for and every one that runs, from before
# its own script starts, and keeps those still to come (asked, neither run nor cancelled).
COUNTERS = """
(() => {
  const counts = { asked: 0, ran: 0 };
  const pending = new Set();
  window.__quorbinWakeUps = counts;
  window.__quorbinPending = () => pending.size;
  const wrap = (name, cancel, once) => {
    const original = window[name];
    const originalCancel = window[cancel];
    window[name] = function (callback, ...rest) {
      counts.asked++;
      let id = 0;
      const run = typeof callback === 'function' ? function (...a) {
        counts.ran++;
        if (once) pending.delete(name + id);
        return callback.apply(this, a);
      } : callback;
      id = original.call(window, run, ...rest);
      pending.add(name + id);
      return id;
    };
    window[cancel] = function (id) {
      pending.delete(name + id);
      return originalCancel.call(window, id);
    };
  };
  wrap('setTimeout', 'clearTimeout', true);
  wrap('setInterval', 'clearInterval', false);
  wrap('requestAnimationFrame', 'cancelAnimationFrame', true);
  wrap('requestIdleCallback', 'cancelIdleCallback', true);
})();
"""


class Page:
    def __init__(self, session):
        self.session = session

    async def key(self, key, code=None, text=None):
        codes = {" ": ("Space", 32), "Tab": ("Tab", 9), "End": ("End", 35), "Home": ("Home", 36),
                 "ArrowDown": ("ArrowDown", 40), "ArrowUp": ("ArrowUp", 38), "ArrowRight": ("ArrowRight", 39),
                 "ArrowLeft": ("ArrowLeft", 37), "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34)}
        code, number = codes[key]
        down = {"type": "keyDown" if key != " " else "keyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number}
        if key == " ":
            down["text"] = " "
        await self.session.send("Input.dispatchKeyEvent", **down)
        await self.session.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                                windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)

    async def focused(self):
        return await self.session.evaluate("document.activeElement?.dataset?.name || ''")

    async def tab_to(self, name, passed=None):
        """Presses Tab until `name` has the focus; the controls it stops at on the way go in `passed`."""
        for _ in range(40):
            focused = await self.focused()
            if focused == name:
                return True
            if passed is not None:
                passed.append(focused)
            await self.key("Tab")
        return False

    async def slider_keys(self, name, variable, steps):
        """Presses each (key, value) of `steps` on the slider `name`, which has the focus, and checks
        the value after each: the form's `variable` and the slider's own value in the tree."""
        for key, value in steps:
            await self.key(key)
            state = await self.state()
            shown = await self.session.evaluate(
                "document.querySelector('[data-name=%s]').getAttribute('aria-valuenow')" % json.dumps(name))
            check(state["vars"][variable] == value and shown == str(value),
                  "%s on %s gives %d: %s, shown %s" % (key, name, value, state["vars"][variable], shown))

    async def state(self):
        return json.loads(await self.session.evaluate("quorbinDriver.stateLine()"))

    async def live(self):
        return await self.session.evaluate("[...document.getElementById('live').children].map((p) => p.textContent)")

    async def tree(self):
        """The accessibility tree as (role, name) of every node that is not ignored."""
        nodes = (await self.session.send("Accessibility.getFullAXTree"))["nodes"]
        seen = []
        for node in nodes:
            if node.get("ignored"):
                continue
            role = node.get("role", {}).get("value", "")
            name = node.get("name", {}).get("value", "")
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            seen.append((role, name, props, node.get("value", {}).get("value")))
        return seen


def named(tree, role, name):
    return [n for n in tree if n[0] == role and n[1] == name]


async def keyboard_game(page):
    """The start screen, a target game of thirteen turns and a new game, by keys alone."""
    await page.session.evaluate("quorbinDriver.rand(Array.from({length: 400}, (_, k) => ((k * 7) % 6 + 0.5) / 6))")
    tree = await page.tree()
    check(named(tree, "radio", "PUNTEGGIO DA BATTERE") and named(tree, "radio", "COMPUTER"), "the opponent radios")
    check(named(tree, "button", "ENTRA"), "ENTRA is a button")
    sliders = named(tree, "slider", "PUNTI PER VINCERE")
    check(sliders and sliders[0][3] == 267, "the target slider at the start: %s" % sliders)
    check(not named(tree, "button", "LANCIO 0") and not [n for n in tree if n[1].startswith("DADO")],
          "nothing under the start screen is in the tree")
    check(not named(tree, "slider", "FORZA AVVERSARIO"), "the panel behind is out of the tree")

    # The first Tab, from outside the window, shows the focus ring.
    canvas = "document.getElementById('paint').toDataURL()"
    before = await page.session.evaluate(canvas)
    await page.key("Tab")
    check(await page.session.evaluate(canvas) != before, "the first Tab draws the focus ring")

    # The slider keys on both sliders: a point, a page (a tenth of the range) and the ends, the
    # value kept within the range; each slider's opponent chosen by an arrow from the other. The
    # strength's first, so that the game is played against the target.
    for option, arrow, slider, variable, steps in (
            ("Option1(0)", "ArrowDown", "Label17", "DDD",
             [("PageUp", 43), ("PageUp", 46), ("PageDown", 43), ("ArrowRight", 44), ("End", 60), ("PageUp", 60),
              ("ArrowLeft", 59), ("PageUp", 60), ("Home", 30), ("PageDown", 30), ("PageUp", 33)]),
            ("Option1(1)", "ArrowUp", "Label8", "tot2",
             [("PageUp", 287), ("PageDown", 267), ("PageDown", 247), ("Home", 200), ("PageDown", 200), ("ArrowUp", 201),
              ("End", 400), ("ArrowRight", 400), ("PageDown", 380), ("PageUp", 400), ("ArrowLeft", 399)])):
        check(await page.tab_to(option), "Tab reaches " + option)
        await page.key(arrow)
        check(await page.tab_to(slider), "Tab reaches the slider " + slider)
        await page.slider_keys(slider, variable, steps)
    tree = await page.tree()
    slider = named(tree, "slider", "PUNTI PER VINCERE")
    check(slider and slider[0][3] == 399, "the slider's value in points: %s" % slider)

    check(await page.tab_to("Command3(0)"), "Tab reaches ENTRA")
    await page.key(" ")
    check(await page.live() == ["VINTE: 0, PERSE: 0"], "ENTRA says the tally: %s" % await page.live())
    check(await page.focused() == "Command1", "ENTRA moves the focus to LANCIO: %s" % await page.focused())
    state = await page.state()
    check(state["controls"]["Frame4"]["Visible"] is False, "ENTRA leaves the start screen")
    tree = await page.tree()
    check(named(tree, "checkbox", "DADO 1: non lanciato"), "the dice before the throw")
    check(not named(tree, "button", "ENTRA"), "the start screen leaves the tree")
    check(named(tree, "StaticText", "TRAGUARDO: 399"), "the target is read with its row")
    # A reader meets the controls as the desktop lists them: from the top, left to right.
    buttons = [n[1] for n in tree if n[0] == "button"]
    order = ["DADI UGUALI 1", "DADI UGUALI 2", "CHARGE", "LANCIO 0", "NUOVA PARTITA", "EXIT"]
    check([b for b in buttons if b in order] == order, "the buttons in reading order: %s" % buttons)

    for turn in range(13):
        check(await page.tab_to("Command1"), "Tab reaches LANCIO")
        await page.key(" ")
        state = await page.state()
        faces = ", ".join(str(d + 1) for d in state["arrays"]["dice"])
        check(await page.live() == ["LANCIO 1: " + faces], "the throw is said: %s" % await page.live())
        if turn == 0:
            tree = await page.tree()
            check(named(tree, "checkbox", "DADO 1: %d" % (state["arrays"]["dice"][0] + 1)), "a die's name and face")
            # A die marked for the next throw is checked.
            check(await page.tab_to("Pict(1)"), "Tab reaches a die")
            await page.key(" ")
            tree = await page.tree()
            die = named(tree, "checkbox", "DADO 2: %d" % (state["arrays"]["dice"][1] + 1))
            check(die and die[0][2].get("checked") == "true", "a marked die is checked")
            await page.key(" ")
        # From LANCIO Tab passes by the categories already used, to the first that is free.
        category = "Command4(%d)" % turn
        passed = []
        check(await page.tab_to(category, passed), "Tab reaches " + category)
        used = [name for name in passed if name.startswith("Command4(")]
        check(not used, "Tab stops at no used category on its way to %s: %s" % (category, used))
        before = state["vars"]["tot"]
        await page.key(" ")
        state = await page.state()
        check(state["vars"]["cont"] == turn + 1, "turn %d is scored by Space" % (turn + 1))
        then = "Command5" if turn == 12 else "Command1"
        check(await page.focused() == then, "a score moves the focus to %s: %s" % (then, await page.focused()))
        said = await page.live()
        row = state["controls"][category]
        name = row["Caption"] or row["ToolTipText"]
        text = "%s: %d, GIOCATORE: %d" % (name.strip(), state["arrays"]["score"][turn], state["vars"]["tot"])
        if state["controls"]["Label1(13)"]["Caption"].strip() == "SI" and state["arrays"]["score"][13] and before < 63:
            text_bonus = text + ", BONUS: SI"
        else:
            text_bonus = None
        check(said and said[0] in (text, text_bonus), "the score is said: %s, not %s" % (said, text))
        if turn == 12:
            tot = state["vars"]["tot"]
            reached = "SUPERATO" if tot > 399 else "RAGGIUNTO" if tot == 399 else "NON RAGGIUNTO"
            check(said[1:] == ["FINE ROUND, TRAGUARDO: 399, " + reached],
                  "the end of the round is said: %s" % said)
    check(state["controls"]["Command1"]["Caption"].strip() == "FINE ROUND", "the roll button reads FINE ROUND")

    check(await page.tab_to("Command5"), "Tab reaches NUOVA PARTITA")
    await page.key(" ")
    state = await page.state()
    check(await page.live() == ["VINTE: %d, PERSE: %d" % (state["vars"]["hum"], state["vars"]["com"])],
          "NUOVA PARTITA says the tally")
    check(state["vars"]["hum"] + state["vars"]["com"] == 1, "the game is counted")
    check(await page.focused() == "Command1", "NUOVA PARTITA moves the focus to LANCIO: %s" % await page.focused())

    # The arrows choose within an option pair.
    check(await page.tab_to("Option2(0)"), "Tab reaches DADI")
    await page.key("ArrowDown")
    state = await page.state()
    check(state["controls"]["Option2(1)"]["Value"] is True, "an arrow chooses NUMERI")
    # Dice that show digits are named by the same faces.
    check(await page.tab_to("Command1"), "Tab reaches LANCIO")
    await page.key(" ")
    state = await page.state()
    tree = await page.tree()
    names = ["DADO %d: %d" % (n + 1, d + 1) for n, d in enumerate(state["arrays"]["dice"])]
    check(all(named(tree, "checkbox", name) for name in names), "dice with digits named %s" % names)


async def ratio_change(session):
    """The window moved to a screen of ratio 2 once it is open: drawn anew for it, and its hand
    pointer too."""
    # A window moved between screens is resized as well; Chromium's emulation tells the page of a
    # new ratio alone only in its media queries' answers, not by their change events.
    await session.send("Emulation.setDeviceMetricsOverride", width=800, height=374, deviceScaleFactor=2, mobile=False)
    check(await until(session, "document.getElementById('paint').width === 1552 && getComputedStyle("
                      "document.getElementById('window')).getPropertyValue('--hand').includes(' 2x)')"),
          "a change of ratio draws the window and the hand anew")
    await session.send("Emulation.setDeviceMetricsOverride", width=776, height=374, deviceScaleFactor=1, mobile=False)
    check(await until(session, "document.getElementById('paint').width === 776"), "and back at ratio 1")


async def core_not_loaded(session, url):
    """A core held back, then failing to load: the window is drawn from the page meanwhile, busy,
    and then the page says the game did not load."""
    held = []

    def hold(message):
        if message.get("method") == "Fetch.requestPaused":
            held.append(message["params"]["requestId"])

    session.listeners.append(hold)
    await session.send("Fetch.enable", patterns=[{"urlPattern": "*quorbin-core.wasm"}])
    await session.send("Page.navigate", url=url + "index.html")
    window = "getComputedStyle(document.getElementById('window')).cursor"
    check(await until(session, "document.getElementById('paint')?.width === 776 && %s === 'progress'" % window),
          "the first frame without the core, busy: %s" % await session.evaluate(window))
    check(held, "the core's bytes are held")
    for request in held:
        await session.send("Fetch.failRequest", requestId=request, errorReason="Failed")
    said = "document.querySelector('[role=alert]')?.textContent"
    check(await until(session, "document.documentElement.dataset.failed === 'true' && %s" % said),
          "a core that does not load is said: %s" % await session.evaluate(said))
    check(await session.evaluate("document.getElementById('paint').width === 776 && "
                                 "getComputedStyle(document.getElementById('window')).cursor !== 'progress'"),
          "the window stays drawn, no longer busy")
    await session.send("Fetch.disable")
    session.listeners.remove(hold)


async def until(session, expression, seconds=5.0):
    """Whether `expression` comes true in the page within `seconds`."""
    deadline = asyncio.get_running_loop().time() + seconds
    while True:
        if await session.evaluate(expression):
            return True
        if asyncio.get_running_loop().time() > deadline:
            return False
        await asyncio.sleep(0.01)


STATE = "JSON.parse(quorbinDriver.stateLine())"

# The size of a PNG given as a data: address, and whether any of its pixels is opaque.
PNG_OF = """(async (address) => {
  if (!address.startsWith('data:image/png;base64,')) return null;
  const image = new Image();
  image.src = address;
  await image.decode();
  const c = Object.assign(document.createElement('canvas'), { width: image.naturalWidth, height: image.naturalHeight });
  const context = c.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, c.width, c.height).data;
  return { size: [c.width, c.height], inked: pixels.some((v, i) => i % 4 === 3 && v === 255) };
})"""


async def opened_page(session, ratio):
    """The page as it opens: the window's title and icon as the page's, the window it was built
    with as the core's own, and the hand pointer drawn for the screen's ratio with its hot spot at
    the tip of the finger, on the controls that show it."""
    check(await session.evaluate("document.title") == "QUORBIN - DADI PER UN GIOCATORE", "the page's title")
    check(await session.evaluate("quorbinDriver.isAsBuilt()"), "the first frame's window is the core's at its start")
    icon = await session.evaluate("(%s)(document.querySelector('link[rel=icon]').href)" % PNG_OF)
    check(icon == {"size": [32, 32], "inked": True}, "the game's icon is the page's: %s" % icon)
    hand = await session.evaluate("getComputedStyle(document.querySelector('#window .hand')).cursor")
    drawn = await session.evaluate("(%s)((%s.match(/url\\(\"?([^\")]*)/) || [])[1] || '')" % (PNG_OF, json.dumps(hand)))
    size = 32 * ratio
    check(drawn == {"size": [size, size], "inked": True} and (" %ddppx) 12 1, pointer" % ratio) in hand,
          "the hand pointer at ratio %g: %s, %s" % (ratio, hand[-40:], drawn))


async def narrow_screen(session, url):
    """A phone's screen, narrower than the window: the window is scaled to fit, a tap clicks, and
    a whole game is played by taps alone."""
    await webdrive.open_page(session, url + "index.html?driver", ratio=2, width=388, height=700, mobile=True)
    await opened_page(session, 2)
    await session.send("Emulation.setTouchEmulationEnabled", enabled=True)
    box = await session.evaluate("(() => { const r = document.getElementById('window').getBoundingClientRect(); "
                                 "return [r.width, r.height]; })()")
    check(abs(box[0] - 388) < 1 and abs(box[1] - 374 * 0.5) < 1, "the window is scaled to fit: %s" % box)
    canvas = await session.evaluate("[document.getElementById('paint').width, document.getElementById('paint').height]")
    check(canvas == [776, 374], "the window is drawn at the resulting ratio: %s" % canvas)

    async def tap(name, then):
        left, top, width, height = await session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        x, y = (left + width // 2) * 0.5, (top + height // 2) * 0.5
        await session.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await session.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return check(await until(session, then), "a tap on %s: %s" % (name, then))

    await session.evaluate("quorbinDriver.rand(Array.from({length: 400}, (_, k) => ((k * 5) % 6 + 0.5) / 6))")
    if not await tap("Command3(0)", STATE + ".controls.Frame4.Visible === false"):
        return
    for turn in range(13):
        await tap("Command1", STATE + ".vars.C2 === 1")
        if turn == 0:
            await tap("Pict(2)", STATE + ".controls['Pict(2)'].BackColor === 65535")
            await tap("Pict(2)", STATE + ".controls['Pict(2)'].BackColor === 16777215")
        if not await tap("Command4(%d)" % turn, STATE + ".vars.cont === %d" % (turn + 1)):
            return
    check(await session.evaluate(STATE + ".controls.Command1.Caption.trim() === 'FINE ROUND'"), "a game of taps ends")
    await tap("Command5", "(({hum, com}) => hum + com === 1)(%s.vars)" % STATE)


async def stored_and_idle(session, url, requests):
    """The player's page: a few clicks, then nothing stored and nothing running while idle."""
    await session.send("Page.addScriptToEvaluateOnNewDocument", source=COUNTERS)
    await webdrive.open_page(session, url + "index.html")

    def mouse(kind, x, y):
        return session.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                            buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    live = "[...document.getElementById('live').children].map((p) => p.textContent).join('|')"
    # Each click on another control than the last, as a player's mouse goes: COMPUTER, ENTRA,
    # LANCIO, a die marked and LANCIO again, what is said heard in the live region.
    for name, said in (("Option1(1)", ""), ("Command3(0)", "VINTE: 0, PERSE: 0"), ("Command1", "LANCIO 1: "),
                       ("Pict(0)", ""), ("Command1", "LANCIO 2: ")):
        left, top, width, height = await session.evaluate(
            "(() => { const r = document.querySelector('[data-name=\"%s\"]').getBoundingClientRect(); "
            "return [r.left, r.top, r.width, r.height]; })()" % name)
        x, y = left + width // 2, top + height // 2
        await mouse("mousePressed", x, y)
        await mouse("mouseReleased", x, y)
        if said:
            check(await until(session, "(%s).startsWith(%s)" % (live, json.dumps(said))),
                  "a click on %s says %s: %s" % (name, said, await session.evaluate(live)))
    check(await until(session, "window.__quorbinPending() === 0"), "the hint's one tick after the last click runs")
    before = await session.evaluate("({...window.__quorbinWakeUps})")
    await asyncio.sleep(IDLE_SECONDS)
    after = await session.evaluate("({...window.__quorbinWakeUps})")
    check(after == before,
          "no timer or animation frame over %g s of idleness: %s then %s" % (IDLE_SECONDS, before, after))
    stored = await session.evaluate("""(async () => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length,
        workers: (await navigator.serviceWorker.getRegistrations()).length,
    }))()""")
    check(stored == {"cookie": "", "local": 0, "session": 0, "databases": 0, "caches": 0, "workers": 0},
          "nothing stored: %s" % stored)
    foreign = [r for r in requests if not r.startswith((url, "about:", "data:"))]
    check(not foreign and requests, "no request beyond the page's own folder: %s" % foreign)


async def main():
    async with webdrive.served_in_chromium(WEB_DIR) as (server, session):
        requests = []
        session.listeners.append(lambda m: m.get("method") == "Network.requestWillBeSent"
                                 and requests.append(m["params"]["request"]["url"]))
        await session.send("Network.enable")
        await session.send("Accessibility.enable")
        await webdrive.open_page(session, server.url + "index.html?driver")
        await opened_page(session, 1)
        await ratio_change(session)
        await keyboard_game(Page(session))
        await stored_and_idle(session, server.url, requests)
        await narrow_screen(session, server.url)
        await core_not_loaded(session, server.url)
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0


sys.exit(asyncio.run(main()))
