"""The web edition in one headless Chromium: the page as it opens (title, icon, hand pointer, the
window it was built with), a change of the screen's ratio, a whole game by keyboard only (the
slider keys on both sliders, each value checked; Tab past the used categories), the
accessibility tree and the live region against what the desktop names and says, a narrow screen
played by taps, no request beyond the page's own folder, nothing stored, no timer or animation
frame while nobody acts, a core that fails to load, and presses let go one pixel off a button
clicking nothing.

The page tells assistive technology the truth, read from Chromium's accessibility tree: an option
pair's checked states, one Tab stop per pair, the document in the order of Tab, no used category
in the Tab order, no free category heard as disabled once back in sight (a new node), the focus
moved before EXIT hides it, Enter and a click with no pointer event pressing a control, LANCIO
described by its last throw and NUOVA PARTITA by what it would count (neither by its title, nor
met twice in the page), the live region's last text kept through a key that says nothing; and
axe-core finds no violation on the page while it loads, the start screen, the computer's panel,
the game after a throw, after a category is used, and at the end of a game.

Usage: web_checks.py TOOLS_DIR WEB_DIR IDLE_SECONDS AXE_SCRIPT
"""

import asyncio
import json
import sys

sys.path.insert(0, sys.argv[1])
import webdrive  # noqa: E402
from checking import check, outcome  # noqa: E402

WEB_DIR = sys.argv[2]
IDLE_SECONDS = float(sys.argv[3])
with open(sys.argv[4], encoding="utf-8") as axe_file:
    AXE = axe_file.read()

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
      if (name === 'setTimeout' && !(rest[0] > 1)) counts.soon++;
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
  // The core's model read (a parse of it), the whole window drawn (its white ground filled) and
  // the timeouts that run again at once.
  counts.models = 0;
  counts.wholes = 0;
  counts.soon = 0; // timeouts of a millisecond or none
  const parse = JSON.parse;
  JSON.parse = function (text, ...rest) {
    if (typeof text === 'string' && text.startsWith('[{"n":')) counts.models++;
    return parse.call(this, text, ...rest);
  };
  const fillRect = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (x, y, w, h) {
    if (x === 0 && y === 0 && w === 776 && h === 374) counts.wholes++;
    return fillRect.call(this, x, y, w, h);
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
        codes = {
            " ": ("Space", 32),
            "Enter": ("Enter", 13),
            "Tab": ("Tab", 9),
            "End": ("End", 35),
            "Home": ("Home", 36),
            "ArrowDown": ("ArrowDown", 40),
            "ArrowUp": ("ArrowUp", 38),
            "ArrowRight": ("ArrowRight", 39),
            "ArrowLeft": ("ArrowLeft", 37),
            "PageUp": ("PageUp", 33),
            "PageDown": ("PageDown", 34),
        }
        code, number = codes[key]
        down = {
            "type": "keyDown" if key != " " else "keyDown",
            "key": key,
            "code": code,
            "windowsVirtualKeyCode": number,
            "nativeVirtualKeyCode": number,
        }
        if key in (" ", "Enter"):
            down["text"] = " " if key == " " else "\r"
        await self.session.send("Input.dispatchKeyEvent", **down)
        await self.session.send(
            "Input.dispatchKeyEvent",
            type="keyUp",
            key=key,
            code=code,
            windowsVirtualKeyCode=number,
            nativeVirtualKeyCode=number,
        )
        await self.settled()

    async def settled(self):
        """Waits until the page's tree has taken away what went out of sight, which it does in the
        frame after the focus moved."""
        check(await until(self.session, "quorbinDriver.settled()"), "the tree settles")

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

    async def slider_keys(self, name, variable, keys):
        """Presses each of `keys` on the slider `name`, which has the focus, and checks the value
        after each, the form's `variable` and the slider's own value in the tree, against where
        the key moves a slider of the range the slider gives: a point, a tenth of the range (at
        least a point) or an end, kept within the range. Returns the value after the last key."""
        attribute = "document.querySelector('[data-name=%s]').getAttribute('aria-value%%s')" % json.dumps(name)
        low, high, value = [int(await self.session.evaluate(attribute % a)) for a in ("min", "max", "now")]
        page = max(1, (high - low) // 10)
        moves = {"ArrowLeft": -1, "ArrowDown": -1, "ArrowRight": 1, "ArrowUp": 1, "PageDown": -page, "PageUp": page}
        for key in keys:
            value = low if key == "Home" else high if key == "End" else min(high, max(low, value + moves[key]))
            await self.key(key)
            state = await self.state()
            shown = await self.session.evaluate(attribute % "now")
            check(
                state["vars"][variable] == value and shown == str(value),
                "%s on %s gives %d: %s, shown %s" % (key, name, value, state["vars"][variable], shown),
            )
        return value

    async def state(self):
        return json.loads(await self.session.evaluate("quorbinDriver.stateLine()"))

    async def live(self):
        """The live region's lines, each a child of the region itself (an element between them and
        the region makes Orca 48 drop texts), with nothing else in it but the breaks between."""
        return await self.session.evaluate(
            "[...document.getElementById('live').childNodes].every((n) => n.nodeName === 'SPAN' || n.nodeName === 'BR')"
            " ? [...document.querySelectorAll('#live > span')].map((line) => line.textContent)"
            " : ['not a line: ' + document.getElementById('live').innerHTML]"
        )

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

    async def ax(self):
        """The accessibility tree's nodes that are not ignored, in the tree's order, each as a dict
        of role, name, its properties and its DOM node."""
        nodes = (await self.session.send("Accessibility.getFullAXTree"))["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        ordered = []
        stack = [nodes[0]["nodeId"]]
        while stack:
            node = by_id.get(stack.pop())
            if node is None:
                continue
            stack.extend(reversed(node.get("childIds", [])))
            if node.get("ignored"):
                continue
            ordered.append(
                {
                    "role": node.get("role", {}).get("value", ""),
                    "name": node.get("name", {}).get("value", ""),
                    "props": {p["name"]: p["value"].get("value") for p in node.get("properties", [])},
                    "description": node.get("description", {}).get("value", ""),
                    "dom": node.get("backendDOMNodeId"),
                }
            )
        return ordered

    async def described(self, name, text, where):
        """The button `name` described by `text` in the tree, or not described at all where `text` is
        empty: no description pointed at, or one that holds no text."""
        tree = await self.ax()
        node = [n for n in tree if n["role"] == "button" and n["name"] == name]
        check(
            len(node) == 1 and node[0]["description"] == text,
            "%s: %s described as %r: %s" % (where, name, text, [n["description"] for n in node]),
        )
        # The text that describes is not met a second time on the way through the page: it is
        # read where it is said, in the live region, and nowhere else.
        texts = [n for n in tree if n["role"] == "StaticText" and n["name"] == text]
        live = await self.live()
        check(
            not text or len(texts) == live.count(text),
            "%s: %r read %d times in the page, %d in the live region" % (where, text, len(texts), live.count(text)),
        )
        element = "document.querySelector('[data-name=%s]')" % (
            "Command1" if name.startswith(("LANCIO", "FINE")) else "Command5"
        )
        # The description is never the button's tooltip, which is another thing and a state of its own.
        title = await self.session.evaluate(element + ".title")
        check(not text or text not in title, "%s: %s's title holds no description: %r" % (where, name, title))
        if not text:
            pointed = await self.session.evaluate(
                "(() => { const id = %s.getAttribute('aria-describedby');"
                " return id === null ? '' : document.getElementById(id)?.textContent ?? ''; })()" % element
            )
            check(pointed == "", "%s: %s points at no text: %r" % (where, name, pointed))

    async def ax_focused(self):
        """The name of the control that has the focus, as the accessibility tree says."""
        focused = [n["name"] for n in await self.ax() if n["props"].get("focused") and n["role"] != "RootWebArea"]
        return focused[0] if len(focused) == 1 else None

    async def ax_click(self, name):
        """A click with no pointer event on the node of the tree named `name`, as an assistive
        technology's press gives one."""
        node = [n for n in await self.ax() if n["name"] == name][0]
        target = await self.session.send("DOM.resolveNode", backendNodeId=node["dom"])
        await self.session.send(
            "Runtime.callFunctionOn",
            objectId=target["object"]["objectId"],
            functionDeclaration="function () { this.click(); }",
        )
        await self.settled()

    async def tab_round(self):
        """The names of the controls Tab stops at, read from the tree's focus, from the one that has
        the focus once round."""
        first = await self.ax_focused()
        stops = [first]
        for _ in range(40):
            await self.key("Tab")
            name = await self.ax_focused()
            if name == first:
                return stops
            if name is not None:
                stops.append(name)
        return stops

    async def order_and_pairs(self, where):
        """Tab goes as the document reads, from the top, with no positive tabindex, in the
        desktop's order, and stops once in each option pair, at its checked option."""
        positive = await self.session.evaluate(
            "[...document.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).length"
        )
        check(positive == 0, "%s: no positive tabindex: %s" % (where, positive))
        nodes = await self.ax()
        # The window's controls: the page's own link, to how to play, is none of them.
        reached = [
            n["name"]
            for n in nodes
            if n["props"].get("focusable")
            and n["role"] not in ("RootWebArea", "link")
            and not (n["role"] == "radio" and n["props"].get("checked") == "false")
        ]
        first = await self.session.evaluate("document.activeElement?.dataset?.name || ''")
        stops = [name for name in await self.tab_round() if name != "COME SI GIOCA"]
        # Once round, from the document's first control on: Tab goes on from its last to the
        # browser and comes back at the first.
        at = stops.index(reached[0]) if reached and reached[0] in stops else 0
        check(
            stops[at:] + stops[:at] == reached,
            "%s: Tab goes as the document reads: %s, not %s" % (where, stops[at:] + stops[:at], reached),
        )
        desktop = await self.session.evaluate("quorbinDriver.tabStops()")
        check(
            reached == desktop, "%s: the document in the desktop's order of Tab: %s, not %s" % (where, reached, desktop)
        )
        radios = [n for n in nodes if n["role"] == "radio"]
        for n in radios:
            check(
                (n["name"] in stops) == (n["props"].get("checked") == "true"),
                "%s: Tab stops at %s only where it is checked: %s" % (where, n["name"], n["props"].get("checked")),
            )
        check(await self.tab_to(first), "%s: the focus back at %s" % (where, first))


def check_pair(tree, chosen, other):
    """An option pair in the tree: the chosen option checked, the other not, each said as true or false."""
    states = [
        [n["props"].get("checked") for n in tree if n["role"] == "radio" and n["name"] == name]
        for name in (chosen, other)
    ]
    check(states == [["true"], ["false"]], "%s checked, %s not: %s" % (chosen, other, states))


async def axe_clean(session, where):
    """axe-core's rules on the page as it is now: no violation."""
    if not await session.evaluate("typeof axe === 'object'"):
        await session.send("Runtime.evaluate", expression=AXE)
    found = await session.evaluate(
        "axe.run(document).then((r) => r.violations.map((v) => v.id + ' (' + v.impact"
        " + '): ' + v.nodes.map((n) => n.target.join(' ')).slice(0, 4).join(', ')))"
    )
    check(found == [], "axe on %s: %s" % (where, found))


def named(tree, role, name):
    return [n for n in tree if n[0] == role and n[1] == name]


# Run in the page: each update of the page as it ends (one task's changes), the control with the
# focus, each button's description and the live region's lines, kept in window.updates.
RECORD_UPDATES = """(() => {
  window.updates = [];
  const record = () => window.updates.push({
    focus: document.activeElement?.dataset?.name || '',
    descriptions: Object.fromEntries([...document.querySelectorAll('#window [role=button]')].map((b) => [
      b.dataset.name,
      b.hasAttribute('aria-describedby')
        ? document.getElementById(b.getAttribute('aria-describedby'))?.textContent ?? '' : '',
    ])),
    live: [...document.querySelectorAll('#live span')].map((line) => line.textContent),
  });
  record();
  new MutationObserver(record).observe(document.body, {
    subtree: true, childList: true, characterData: true, attributes: true,
  });
})()"""


def said_twice(updates):
    """The updates in which a text reaches a screen reader twice: the focused button's description
    changed to a text the live region says, or changed as the focus came to the button, which a
    screen reader says with the focus and again as a change. Each as (update, focus, text)."""
    twice = []
    for k in range(1, len(updates)):
        was, now = updates[k - 1], updates[k]
        focus = now["focus"]
        text = now["descriptions"].get(focus, "")
        if not text or text == was["descriptions"].get(focus, ""):
            continue
        if text in now["live"] or focus != was["focus"]:
            twice.append((k, focus, text))
    return twice


def test_said_twice():
    """said_twice on a small record: a throw said and described at once, a warning described as
    the focus arrives, and the same texts once each."""
    live = {"focus": "Command1", "descriptions": {"Command1": "", "Command5": ""}, "live": []}
    throw = {"focus": "Command1", "descriptions": {"Command1": "T", "Command5": ""}, "live": ["T"]}
    held = {"focus": "Command1", "descriptions": {"Command1": "", "Command5": ""}, "live": ["T"]}
    away = {"focus": "Pict(0)", "descriptions": {"Command1": "T", "Command5": ""}, "live": ["T"]}
    arrive = {"focus": "Command5", "descriptions": {"Command1": "", "Command5": "W"}, "live": ["S"]}
    bare = {"focus": "Command5", "descriptions": {"Command1": "", "Command5": ""}, "live": ["S"]}
    later = {"focus": "Command5", "descriptions": {"Command1": "", "Command5": "W"}, "live": ["S"]}
    for updates, expected in (
        ([live, throw], [(1, "Command1", "T")]),
        ([live, held, away], []),
        ([live, arrive], [(1, "Command5", "W")]),
        ([live, bare, later], []),
    ):
        check(said_twice(updates) == expected, "said twice in %s: %s" % (updates, said_twice(updates)))


async def keyboard_game(page):
    test_said_twice()
    """The start screen, a target game of thirteen turns and a new game, by keys alone."""
    await page.session.evaluate("quorbinDriver.rand(Array.from({length: 400}, (_, k) => ((k * 7) % 6 + 0.5) / 6))")
    tree = await page.tree()
    check(named(tree, "radio", "PUNTEGGIO DA BATTERE") and named(tree, "radio", "COMPUTER"), "the opponent radios")
    check(named(tree, "button", "ENTRA"), "ENTRA is a button")
    sliders = named(tree, "slider", "PUNTI PER VINCERE")
    check(
        sliders and sliders[0][2]["valuemin"] < sliders[0][3] < sliders[0][2]["valuemax"],
        "the target slider at the start, within its range: %s" % sliders,
    )
    check(
        not named(tree, "button", "LANCIO 0") and not [n for n in tree if n[1].startswith("DADO")],
        "nothing under the start screen is in the tree",
    )
    check(not named(tree, "slider", "FORZA AVVERSARIO"), "the panel behind is out of the tree")

    # The first Tab, from outside the window, shows the focus ring.
    canvas = "document.getElementById('paint').toDataURL()"
    before = await page.session.evaluate(canvas)
    await page.key("Tab")
    check(await page.session.evaluate(canvas) != before, "the first Tab draws the focus ring")
    await axe_clean(page.session, "the start screen")
    check_pair(await page.ax(), "PUNTEGGIO DA BATTERE", "COMPUTER")
    await page.order_and_pairs("the start screen")

    # The slider keys on both sliders: a point, a page (a tenth of the range) and the ends, the
    # value kept within the range; each slider's opponent chosen by an arrow from the other. The
    # strength's first, so that the game is played against the target.
    for option, arrow, slider, variable, keys in (
        (
            "Option1(0)",
            "ArrowDown",
            "Label17",
            "DDD",
            [
                "PageUp",
                "PageUp",
                "PageDown",
                "ArrowRight",
                "End",
                "PageUp",
                "ArrowLeft",
                "PageUp",
                "Home",
                "PageDown",
                "PageUp",
            ],
        ),
        (
            "Option1(1)",
            "ArrowUp",
            "Label8",
            "tot2",
            [
                "PageUp",
                "PageDown",
                "PageDown",
                "Home",
                "PageDown",
                "ArrowUp",
                "End",
                "ArrowRight",
                "PageDown",
                "PageUp",
                "ArrowLeft",
            ],
        ),
    ):
        check(await page.tab_to(option), "Tab reaches " + option)
        await page.key(arrow)
        if option == "Option1(0)":
            check_pair(await page.ax(), "COMPUTER", "PUNTEGGIO DA BATTERE")
            await axe_clean(page.session, "the computer's panel")
            await page.order_and_pairs("the computer's panel")
        check(await page.tab_to(slider), "Tab reaches the slider " + slider)
        target = await page.slider_keys(slider, variable, keys)
    tree = await page.tree()
    slider = named(tree, "slider", "PUNTI PER VINCERE")
    check(slider and slider[0][3] == target, "the slider's value in points: %s" % slider)

    # Before its first answer the region holds a line break, text a screen reader reads as such:
    # Orca 48 keeps whether a region has text from the first time it looks, and an empty one
    # would stay without text to it, its first answer unsaid.
    check(
        await page.session.evaluate("document.getElementById('live').innerHTML") == "<br>",
        "the live region holds a line break before its first answer: %s"
        % await page.session.evaluate("document.getElementById('live').innerHTML"),
    )
    check(await page.tab_to("Command3(0)"), "Tab reaches ENTRA")
    await page.session.evaluate(RECORD_UPDATES)
    await page.key(" ")
    check(await page.live() == ["VINTE: 0, PERSE: 0"], "ENTRA says the tally: %s" % await page.live())
    check(await page.focused() == "Command1", "ENTRA moves the focus to LANCIO: %s" % await page.focused())
    state = await page.state()
    check(state["controls"]["Frame4"]["Visible"] is False, "ENTRA leaves the start screen")
    tree = await page.tree()
    check(named(tree, "checkbox", "DADO 1: non lanciato"), "the dice before the throw")
    check(not named(tree, "button", "ENTRA"), "the start screen leaves the tree")
    check(named(tree, "StaticText", "TRAGUARDO: %d" % target), "the target is read with its row")
    # The game in progress would count as lost; nothing has been thrown yet.
    await page.described("NUOVA PARTITA", "LA PARTITA IN CORSO CONTA COME PERSA", "after ENTRA")
    await page.described("LANCIO 0", "", "after ENTRA")
    # A reader meets the controls as Tab reaches them: the dice, LANCIO and its row, the sheet.
    buttons = [n[1] for n in tree if n[0] == "button"]
    order = ["LANCIO 0", "NUOVA PARTITA", "EXIT", "DADI UGUALI 1", "DADI UGUALI 2", "CHARGE"]
    check([b for b in buttons if b in order] == order, "the buttons in reading order: %s" % buttons)

    for turn in range(13):
        check(await page.tab_to("Command1"), "Tab reaches LANCIO")
        # Enter presses a button as Space does.
        await page.key("Enter" if turn == 1 else " ")
        state = await page.state()
        faces = ", ".join(str(d + 1) for d in state["arrays"]["dice"])
        check(await page.live() == ["LANCIO 1: " + faces], "the throw is said: %s" % await page.live())
        # Said in the live region, the throw is not LANCIO's description too while it has the
        # focus; the focus elsewhere, LANCIO holds it again for the player who comes back.
        await page.described("LANCIO 1", "", "turn %d, LANCIO focused" % (turn + 1))
        check(await page.tab_to("Pict(0)"), "Tab reaches the first die")
        await page.described("LANCIO 1", "LANCIO 1: " + faces, "turn %d, the focus on a die" % (turn + 1))
        check(await page.tab_to("Command1"), "Tab comes back to LANCIO")
        await page.described("LANCIO 1", "LANCIO 1: " + faces, "turn %d, back on LANCIO" % (turn + 1))
        if turn == 1:
            check(state["vars"]["C2"] == 1, "Enter on LANCIO throws: %s" % state["vars"]["C2"])
        if turn == 0:
            await axe_clean(page.session, "the game after a throw")
            check_pair(await page.ax(), "DADI", "NUMERI")
            await page.order_and_pairs("the game after a throw")
            tree = await page.tree()
            check(named(tree, "checkbox", "DADO 1: %d" % (state["arrays"]["dice"][0] + 1)), "a die's name and face")
            # A die marked for the next throw is checked.
            check(await page.tab_to("Pict(1)"), "Tab reaches a die")
            await page.key(" ")
            tree = await page.tree()
            die = named(tree, "checkbox", "DADO 2: %d" % (state["arrays"]["dice"][1] + 1))
            check(die and die[0][2].get("checked") == "true", "a marked die is checked")
            await page.key(" ")
            # A mark says nothing: the throw stays in the live region, to be read again.
            check(
                await page.live() == ["LANCIO 1: " + faces],
                "the throw still in the live region: %s" % await page.live(),
            )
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
        if turn == 0:
            await axe_clean(page.session, "a used category")
            row = [n for n in await page.ax() if n["name"] == name.strip()]
            check(
                row and row[0]["props"].get("disabled") is True and not row[0]["props"].get("focusable"),
                "a used category is disabled and out of the Tab order: %s" % row,
            )
        if turn == 12:
            await axe_clean(page.session, "the end of a game")
        if turn == 12:
            tot = state["vars"]["tot"]
            reached = "SUPERATO" if tot > target else "RAGGIUNTO" if tot == target else "NON RAGGIUNTO"
            said_end = "FINE ROUND, TRAGUARDO: %d, " % target + reached
            check(said[1:] == [said_end], "the end of the round is said: %s" % said)
            counts = "LA PARTITA FINITA CONTA COME " + ("VINTA" if tot > target else "PERSA") if tot != target else ""
            await page.described("NUOVA PARTITA", counts, "the end of a game")
            await page.described("FINE ROUND", "", "the end of a game")
    check(state["controls"]["Command1"]["Caption"].strip() == "FINE ROUND", "the roll button reads FINE ROUND")

    check(await page.tab_to("Command5"), "Tab reaches NUOVA PARTITA")
    await page.key(" ")
    state = await page.state()
    check(
        await page.live() == ["VINTE: %d, PERSE: %d" % (state["vars"]["hum"], state["vars"]["com"])],
        "NUOVA PARTITA says the tally",
    )
    check(state["vars"]["hum"] + state["vars"]["com"] == 1, "the game is counted")
    check(await page.focused() == "Command1", "NUOVA PARTITA moves the focus to LANCIO: %s" % await page.focused())
    # A new game counts nothing until its first throw.
    await page.described("NUOVA PARTITA", "", "after NUOVA PARTITA")
    await page.described("LANCIO 0", "", "after NUOVA PARTITA")
    # Through the whole game each throw and each warning reached the screen reader once.
    updates = await page.session.evaluate("window.updates")
    check(not said_twice(updates), "texts said twice: %s" % said_twice(updates)[:5])
    warned = [u for u in updates if u["focus"] == "Command5" and u["descriptions"].get("Command5")]
    check(warned and len(updates) > 100, "the record holds the game: %d updates" % len(updates))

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


async def exit_and_back(page):
    """In a game after a throw: a die marked by a click with no pointer event and by the mouse, once
    each; a category used by a click with no pointer event leaves the Tab order; EXIT moves the
    focus before it hides the game; and back by ENTRA every free category is heard as free, each
    row a new node of the tree."""
    session = page.session
    state = await page.state()
    die = "DADO 1: %d" % (state["arrays"]["dice"][0] + 1)
    for marked in ("true", "false"):
        await page.ax_click(die)
        node = [n for n in await page.ax() if n["name"] == die]
        check(node and node[0]["props"].get("checked") == marked, "a click with no pointer on %s: %s" % (die, node))
    left, top, width, height = await session.evaluate(
        "(() => { const r = document.querySelector('[data-name=\"Pict(1)\"]').getBoundingClientRect(); "
        "return [r.left, r.top, r.width, r.height]; })()"
    )
    await webdrive.click_at(session, left + width // 2, top + height // 2)
    await page.settled()
    state = await page.state()
    check(state["controls"]["Pict(1)"]["BackColor"] == 65535, "a mouse click marks a die once")

    await page.ax_click("DADI UGUALI 4")
    state = await page.state()
    check(
        state["vars"]["cont"] == 1 and not state["controls"]["Command4(3)"]["Enabled"],
        "a click with no pointer on DADI UGUALI 4 scores it: %s" % state["vars"]["cont"],
    )
    row = [n for n in await page.ax() if n["name"] == "DADI UGUALI 4"]
    check(
        row and row[0]["props"].get("disabled") is True and not row[0]["props"].get("focusable"),
        "the used DADI UGUALI 4 is disabled and out of the Tab order: %s" % row,
    )
    stops = await page.tab_round()
    check("DADI UGUALI 4" not in stops and "DADI UGUALI 1" in stops, "Tab passes the used row by: %s" % stops)
    rows = ["Command4(%d)" % k for k in range(13)]
    nodes = {n["name"]: n["dom"] for n in await page.ax() if n["role"] == "button"}

    # EXIT: the focus goes to the start screen while the game is still in the tree.
    check(await page.tab_to("Command6"), "Tab reaches EXIT")
    await session.evaluate(
        """window.__quorbinFocus = [];
      for (const kind of ['focusin', 'focusout'])
        document.addEventListener(kind, (e) => window.__quorbinFocus.push([kind, e.target.dataset?.name || '',
          e.relatedTarget?.dataset?.name || '',
          document.querySelector('[data-name=Frame1]').getAttribute('aria-hidden')]), true);
      true"""
    )
    # A screen reader in browse mode sets the caret where it presses.
    await session.evaluate("document.getSelection().collapse(document.querySelector('[data-name=\"Command6\"]'), 0)")
    await page.key(" ")
    moves = await session.evaluate("window.__quorbinFocus")
    check(
        moves == [["focusout", "Command6", "Option1(0)", "false"], ["focusin", "Option1(0)", "Command6", "false"]],
        "EXIT moves the focus before the game leaves the tree: %s" % moves,
    )
    check(await page.ax_focused() == "PUNTEGGIO DA BATTERE", "the focus after EXIT: %s" % await page.ax_focused())
    tree = await page.ax()
    check(not [n for n in tree if n["name"] == "EXIT"], "EXIT leaves the tree")
    # The caret, which a screen reader's browse mode had put in EXIT, went with the focus: left in
    # EXIT it would fall to the end of the controls as EXIT leaves, and Orca 48 reads on from there.
    caret = await session.evaluate(
        "(() => { const n = document.getSelection().anchorNode;"
        " return (n && (n.nodeType === 1 ? n : n.parentElement).closest('[data-name]')?.dataset.name) || ''; })()"
    )
    check(caret == "Option1(0)", "the caret after EXIT is on the focus, not in %r" % caret)

    check(await page.tab_to("Command3(0)"), "Tab reaches ENTRA")
    await page.key(" ")
    state = await page.state()
    tree = await page.ax()
    for name in rows:
        caption = (state["controls"][name]["Caption"] or state["controls"][name]["ToolTipText"]).strip()
        node = [n for n in tree if n["role"] == "button" and n["name"] == caption]
        free = state["controls"][name]["Enabled"]
        check(
            node and (node[0]["props"].get("disabled") is True) == (not free),
            "back by ENTRA, %s is heard as %s: %s" % (caption, "free" if free else "used", node),
        )
        check(node and node[0]["dom"] != nodes.get(caption), "back by ENTRA, %s is a new node" % caption)


async def ratio_change(session):
    """The window moved to a screen of ratio 2 once it is open: drawn anew for it, and its hand
    pointer too."""
    # A window moved between screens is resized as well; Chromium's emulation tells the page of a
    # new ratio alone only in its media queries' answers, not by their change events.
    width, height = webdrive.PAGE_WIDTH, webdrive.PAGE_HEIGHT
    await session.send(
        "Emulation.setDeviceMetricsOverride", width=width + 24, height=height, deviceScaleFactor=2, mobile=False
    )
    check(
        await until(
            session,
            "document.getElementById('paint').width === 1552 && getComputedStyle("
            "document.getElementById('window')).getPropertyValue('--hand').includes(' 2x)')",
        ),
        "a change of ratio draws the window and the hand anew",
    )
    await session.send(
        "Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False
    )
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
    check(
        await until(session, "document.getElementById('paint')?.width === 776 && %s === 'progress'" % window),
        "the first frame without the core, busy: %s" % await session.evaluate(window),
    )
    check(held, "the core's bytes are held")
    await axe_clean(session, "the page while it loads")
    for request in held:
        await session.send("Fetch.failRequest", requestId=request, errorReason="Failed")
    said = "document.querySelector('[role=alert]')?.textContent"
    check(
        await until(session, "document.documentElement.dataset.failed === 'true' && %s" % said),
        "a core that does not load is said: %s" % await session.evaluate(said),
    )
    check(
        await session.evaluate(
            "document.getElementById('paint').width === 776 && "
            "getComputedStyle(document.getElementById('window')).cursor !== 'progress'"
        ),
        "the window stays drawn, no longer busy",
    )
    await session.send("Fetch.disable")
    session.listeners.remove(hold)


# Notes every breach of the page's Content-Security-Policy, from before its own script starts.
VIOLATIONS = """window.__quorbinViolations = [];
document.addEventListener('securitypolicyviolation',
  (e) => window.__quorbinViolations.push(e.effectiveDirective + ' ' + e.blockedURI));"""

# What an attacker's text put into the page would try, and the directive that blocks it: each
# leaves a mark in the page if it runs or applies.
INJECTIONS = [
    (
        "an inline script",
        "script-src",
        """(() => { const s = document.createElement('script');
          s.textContent = 'window.__quorbinInjected = "script"'; document.body.append(s); })()""",
        "window.__quorbinInjected === 'script'",
    ),
    (
        "an onerror handler",
        "script-src",
        """(() => { const d = document.createElement('div');
          d.innerHTML = '<img src="no-such-picture.png" onerror="window.__quorbinInjected = \\'onerror\\'">';
          document.body.append(d); })()""",
        "window.__quorbinInjected === 'onerror'",
    ),
    (
        "a style element",
        "style-src",
        """(() => { const s = document.createElement('style');
          s.textContent = 'h1 { letter-spacing: 31px; }'; document.head.append(s); })()""",
        "getComputedStyle(document.querySelector('h1')).letterSpacing === '31px'",
    ),
]


async def policy_and_manifest(session, url):
    """The page loads and plays under its own Content-Security-Policy with nothing blocked, and
    the policy blocks what an injection would add; Chromium reads the manifest with no error and
    finds the page installable."""
    script = await session.send("Page.addScriptToEvaluateOnNewDocument", source=VIOLATIONS)
    await webdrive.open_page(session, url + "index.html?driver")
    await session.evaluate("quorbinDriver.rand([0.1, 0.3, 0.5, 0.7, 0.9])")
    rect = await session.evaluate("quorbinDriver.rect('Command3(0)')")
    await webdrive.click_at(session, rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
    check(await until(session, STATE + ".controls.Frame4.Visible === false"), "the game starts under its policy")
    check(
        await session.evaluate("window.__quorbinViolations.length === 0"),
        "nothing of the page is blocked by its policy: %s" % await session.evaluate("window.__quorbinViolations"),
    )
    for name, directive, inject, mark in INJECTIONS:
        await session.evaluate("window.__quorbinViolations = []; delete window.__quorbinInjected; 1")
        await session.evaluate(inject)
        blocked = await until(
            session, "window.__quorbinViolations.some((v) => v.startsWith(%s))" % json.dumps(directive)
        )
        check(blocked and not await session.evaluate(mark), "the policy blocks %s" % name)
    await session.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])

    manifest = await session.send("Page.getAppManifest")
    check(
        manifest.get("url", "").endswith("/manifest.webmanifest") and not manifest.get("errors"),
        "the manifest is read with no error: %s" % manifest.get("errors"),
    )
    parsed = manifest.get("manifest") or {}
    check(parsed.get("display") == "kFullscreen", "the manifest opens full screen: %s" % parsed.get("display"))
    check(parsed.get("orientation") == "DEFAULT", "the manifest locks no orientation: %s" % parsed.get("orientation"))
    sizes = sorted(icon.get("sizes") for icon in parsed.get("icons", []))
    check(sizes == ["192x192", "512x512"], "the manifest's icons: %s" % sizes)
    errors = (await session.send("Page.getInstallabilityErrors")).get("installabilityErrors")
    check(errors == [], "the page is installable: %s" % errors)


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
    check(
        drawn == {"size": [size, size], "inked": True} and (" %ddppx) 12 1, pointer" % ratio) in hand,
        "the hand pointer at ratio %g: %s, %s" % (ratio, hand[-40:], drawn),
    )


async def narrow_screen(session, url):
    """A phone's screen, narrower than the window: the window is scaled to fit, a tap clicks, and
    a whole game is played by taps alone."""
    await webdrive.open_page(session, url + "index.html?driver", ratio=2, width=388, height=700, mobile=True)
    await opened_page(session, 2)
    await session.send("Emulation.setTouchEmulationEnabled", enabled=True)
    box = await session.evaluate(
        "(() => { const r = document.getElementById('window').getBoundingClientRect(); "
        "return [r.width, r.height]; })()"
    )
    check(abs(box[0] - 388) < 1 and abs(box[1] - 374 * 0.5) < 1, "the window is scaled to fit: %s" % box)
    canvas = await session.evaluate("[document.getElementById('paint').width, document.getElementById('paint').height]")
    check(canvas == [776, 374], "the window is drawn at the resulting ratio: %s" % canvas)

    async def tap(name, then):
        left, top, width, height = await session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        x0, y0 = (await session.evaluate("quorbinDriver.box()"))[:2]
        x, y = x0 + (left + width // 2) * 0.5, y0 + (top + height // 2) * 0.5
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
        return session.send(
            "Input.dispatchMouseEvent",
            type=kind,
            x=x,
            y=y,
            button="left",
            buttons=1 if kind == "mousePressed" else 0,
            clickCount=1,
        )

    live = "[...document.querySelectorAll('#live > span')].map((line) => line.textContent).join('|')"
    # Each click on another control than the last, as a player's mouse goes: COMPUTER, ENTRA,
    # LANCIO, a die marked and LANCIO again, what is said heard in the live region; whether the
    # click changes the whole window (ENTRA: the game takes the start screen's place).
    for name, said, whole in (
        ("Option1(1)", "", False),
        ("Command3(0)", "VINTE: 0, PERSE: 0", True),
        ("Command1", "LANCIO 1: ", False),
        ("Pict(0)", "", False),
        ("Command1", "LANCIO 2: ", False),
    ):
        left, top, width, height = await session.evaluate(
            "(() => { const r = document.querySelector('[data-name=\"%s\"]').getBoundingClientRect(); "
            "return [r.left, r.top, r.width, r.height]; })()" % name
        )
        x, y = left + width // 2, top + height // 2
        before = await session.evaluate("({...window.__quorbinWakeUps})")
        await mouse("mousePressed", x, y)
        await mouse("mouseReleased", x, y)
        if said:
            check(
                await until(session, "(%s).startsWith(%s)" % (live, json.dumps(said))),
                "a click on %s says %s: %s" % (name, said, await session.evaluate(live)),
            )
        check(await until(session, "window.__quorbinPending() === 0"), "the click on %s is done with" % name)
        after = await session.evaluate("({...window.__quorbinWakeUps})")
        # One update for each click, the hint's tick in it: the model read at most once, and
        # only the part of the window that changed drawn anew.
        models, wholes = after["models"] - before["models"], after["wholes"] - before["wholes"]
        check(models <= 1, "a click on %s reads the model once: %d times" % (name, models))
        soon = after["soon"] - before["soon"]
        check(soon == 0, "a click on %s leaves %d timeouts of a millisecond" % (name, soon))
        check(wholes == int(whole), "a click on %s draws the whole window %d times" % (name, wholes))
    before = await session.evaluate("({...window.__quorbinWakeUps})")
    await asyncio.sleep(IDLE_SECONDS)
    after = await session.evaluate("({...window.__quorbinWakeUps})")
    check(
        after == before, "no timer or animation frame over %g s of idleness: %s then %s" % (IDLE_SECONDS, before, after)
    )
    stored = await session.evaluate(
        """(async () => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length,
        workers: (await navigator.serviceWorker.getRegistrations()).length,
    }))()"""
    )
    check(
        stored == {"cookie": "", "local": 0, "session": 0, "databases": 0, "caches": 0, "workers": 0},
        "nothing stored: %s" % stored,
    )
    foreign = [r for r in requests if not r.startswith((url, "about:", "data:"))]
    check(not foreign and requests, "no request beyond the page's own folder: %s" % foreign)


# A press on ENTRA let go elsewhere, in window pixels from the button's top-left (0) or its
# bottom-right pixel (1) in each direction: a click only where the release is still over it.
RELEASES = (
    ("one pixel right of the button", (1, 1), (1, 0), False),
    ("one pixel below it", (1, 1), (0, 1), False),
    ("one pixel left of it", (0, 0), (-1, 0), False),
    ("one pixel above it", (0, 0), (0, -1), False),
    ("on its bottom-right pixel", (1, 1), (0, 0), True),
)


async def released_at_edges(session, url):
    """Presses on ENTRA let go one pixel outside each of its edges click nothing, as on the
    desktop; one let go on its last pixel clicks it."""
    await webdrive.open_page(session, url + "index.html?driver")
    left, top, width, height = await session.evaluate("quorbinDriver.rect('Command3(0)')")
    x0, y0 = (await session.evaluate("quorbinDriver.box()"))[:2]

    def mouse(kind, x, y):
        # The middle of window pixel (x, y), at ratio 1 a CSS pixel of the page.
        return session.send(
            "Input.dispatchMouseEvent",
            type=kind,
            x=x0 + x + 0.5,
            y=y0 + y + 0.5,
            button="left",
            buttons=1 if kind == "mousePressed" else 0,
            clickCount=1,
        )

    for where, (right, bottom), (dx, dy), clicks in RELEASES:
        await mouse("mousePressed", left + width // 2, top + height // 2)
        await mouse("mouseReleased", left + right * (width - 1) + dx, top + bottom * (height - 1) + dy)
        shown = await session.evaluate(STATE + ".controls.Frame4.Visible")
        check(shown is not clicks, "a release %s %s ENTRA" % (where, "clicks" if clicks else "does not click"))
        if not shown:
            # The game has started: the next press finds the start screen again.
            await webdrive.open_page(session, url + "index.html?driver")


async def how_to_play(session, url):
    """How to play, outside the window: a heading and a list of its steps for a screen reader,
    unseen and taking no room until its mark opens it over the page, which CHIUDI closes; the
    window stays where it was, and nothing breaks axe's rules either way."""
    await webdrive.open_page(session, url + "index.html")
    page = Page(session)
    nodes = await page.ax()
    heading = [k for k, n in enumerate(nodes) if n["role"] == "heading" and n["name"] == "COME SI GIOCA"]
    check(len(heading) == 1, "how to play has one heading: %s" % heading)
    after = nodes[heading[0] + 1 :] if heading else []
    lists = [k for k, n in enumerate(after) if n["role"] == "list"]
    items = [n for n in after[lists[0] :] if n["role"] == "listitem"] if lists else []
    check(len(items) == 6, "a list of six steps follows the heading: %d" % len(items))
    box = "(() => { const r = document.getElementById(%s).getBoundingClientRect(); return [r.width, r.height]; })()"
    window = (
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        " return [r.x, r.y, r.width, r.height]; })()"
    )
    placed = await session.evaluate(window)
    check(await session.evaluate(box % "'come'") == [1, 1], "how to play takes no room unopened")
    await axe_clean(session, "how to play unopened")
    await session.evaluate("document.getElementById('aiuto').click()")
    opened = await session.evaluate(box % "'come'")
    check(opened[0] > 300 and opened[1] > 300, "the mark opens how to play over the page: %s" % opened)
    await axe_clean(session, "how to play opened")
    await session.evaluate("document.querySelector('#come a').click()")
    check(await session.evaluate(box % "'come'") == [1, 1], "CHIUDI closes how to play")
    check(await session.evaluate(window) == placed, "the window where it was: %s" % placed)


async def main():
    async with webdrive.served_in_chromium(WEB_DIR) as (server, session):
        requests = []
        session.listeners.append(
            lambda m: m.get("method") == "Network.requestWillBeSent" and requests.append(m["params"]["request"]["url"])
        )
        await session.send("Network.enable")
        await session.send("Accessibility.enable")
        await webdrive.open_page(session, server.url + "index.html?driver")
        await opened_page(session, 1)
        await ratio_change(session)
        await keyboard_game(Page(session))
        await exit_and_back(Page(session))
        await stored_and_idle(session, server.url, requests)
        await narrow_screen(session, server.url)
        await core_not_loaded(session, server.url)
        await policy_and_manifest(session, server.url)
        await released_at_edges(session, server.url)
        await how_to_play(session, server.url)
    return outcome()


sys.exit(asyncio.run(main()))
