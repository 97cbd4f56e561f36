#!/usr/bin/python3
"""The web edition played with Debian's Orca in Chromium by keys alone, as a blind player plays it:
every key goes to the browser's window through the X server, and after each key the test waits
for what Orca says, read from the "SPEECH OUTPUT:" lines of Orca's debug log, before the next key.
What Orca must say is built from what the page shows, read from its document over the DevTools
protocol (the dice's names, the numbers of the rows), and is said in the desktop's words.

Part of a game against the target (a few turns, then NUOVA PARTITA with its warning), EXIT, the
computer chosen, and a whole game against it; the options heard as they are, no free category
ever heard as grayed, browse mode (B, X and the arrows) meeting the controls in Tab's order, and a
press in browse mode playing as a click.
Run by orca-web-game.sh, with Orca and the browser already started.
Usage: orca_web_game.py ORCA_DEBUG_LOG CHROMIUM_PROFILE PAGE_URL TOOLS_DIR
"""

import asyncio
import json
import os
import re
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, sys.argv[4])
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import websockets  # noqa: E402
import webdrive  # noqa: E402
from orca_log import (  # noqa: E402
    BUTTON,
    CHECK_BOX,
    RADIO_BUTTON,
    SLIDER,
    OrcaLog,
    check,
    check_round_end,
    failures,
    says_button,
    wait,
)

orca = OrcaLog(sys.argv[1])
profile, url = sys.argv[2], sys.argv[3]


def press(keys, expect, seconds=10):
    """Types `keys` and waits for Orca to say `expect` (orca_log.OrcaLog.press); then no free
    category may be among what it said as grayed."""
    spoken = orca.press(keys, expect, seconds)
    check_never_grayed(spoken, keys)
    return spoken


# ---- The page, read as the browser's DevTools see its document. ----

loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)


def devtools_page():
    """The DevTools socket of the browser's one page, once the browser says where it listens."""
    port_file = os.path.join(profile, "DevToolsActivePort")
    port = wait(lambda: os.path.exists(port_file) and open(port_file).read().split()[:1], 30, "Chromium's DevTools")[0]

    def page():
        try:
            with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=5) as answer:
                pages = [t for t in json.load(answer) if t["type"] == "page" and t["url"].startswith(url)]
        except OSError:
            return None
        return pages[0]["webSocketDebuggerUrl"] if pages else None

    return wait(page, 30, "the page in Chromium")


session = webdrive.Session(loop.run_until_complete(websockets.connect(devtools_page(), max_size=1 << 26)))


def evaluate(expression):
    return loop.run_until_complete(session.evaluate(expression))


def ready():
    try:
        return evaluate("document.documentElement.dataset.ready === 'true'")
    except RuntimeError:
        return False


# The controls and labels in sight, in the document's order: role, name, whether disabled, checked.
IN_SIGHT = """
[...document.querySelectorAll('#window .control')]
  .filter((e) => e.getAttribute('aria-hidden') === 'false' && getComputedStyle(e).visibility !== 'hidden')
  .map((e) => ({
    role: e.getAttribute('role') || 'text',
    name: e.getAttribute('aria-label') || e.textContent,
    disabled: e.getAttribute('aria-disabled') === 'true',
    checked: e.getAttribute('aria-checked'),
    tab: e.tabIndex === 0 && e.hasAttribute('tabindex'),
  }))
"""


class Screen:
    """What shows on the page now."""

    def __init__(self):
        self.nodes = evaluate(IN_SIGHT)

    def all(self, role, prefix=""):
        return [n for n in self.nodes if n["role"] == role and n["name"].startswith(prefix)]

    def number(self, row):
        found = [n["name"] for n in self.all("text") + self.all("button") if n["name"].startswith(row + ":")]
        if len(found) != 1:
            sys.exit(f"expected one row {row!r} in sight, found {found}")
        m = re.search(r": (-?\d+)$", found[0])
        return int(m.group(1)) if m else None

    def label(self, row):
        return [n["name"] for n in self.all("text") if n["name"].startswith(row + ":")][0]

    def faces(self):
        dice = sorted(n["name"] for n in self.all("checkbox", "DADO "))
        return [name.split(": ", 1)[1] for name in dice]

    def free(self):
        """The categories still to use, in Tab's order: those whose row shows no score yet, as
        the player sees it, whatever the page tells assistive technology of the button."""
        scored = {n["name"].partition(": ")[0] for n in self.all("text") if re.search(r": -?\d+$", n["name"])}
        return [
            n["name"]
            for n in self.all("button")
            if n["name"] not in scored and not n["name"].startswith(("LANCIO", "NUOVA", "EXIT", "ENTRA"))
        ]


def check_never_grayed(spoken, keys):
    """No free category is heard as grayed, the word Orca says of a button it takes as disabled."""
    free = Screen().free()
    for said in spoken:
        for name in free:
            check(
                not (re.match(re.escape(name) + r"\s+" + re.escape(BUTTON), said) and "grayed" in said),
                f"after {keys}: {name} is free and heard as grayed: {spoken}",
            )


def quiet(seconds, limit):
    """Waits until Orca has said nothing for `seconds`, for `limit` seconds at most."""
    end = time.monotonic() + limit
    count, since = len(orca.since(0)), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.05)
        now = len(orca.since(0))
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= seconds:
            return
    sys.exit(f"Orca did not fall silent within {limit} s")


# The roles' words as Orca says them: AT-SPI's own, and "horizontal" before a slider's with Orca 43.
ROLES = (re.escape(BUTTON), re.escape(CHECK_BOX), re.escape(RADIO_BUTTON), "(?:horizontal )?" + re.escape(SLIDER))


def heard_controls(spoken, names):
    """The controls named by what Orca said for one key, in the order said: each text that is a
    control's name before its role, in one text ("ENTRA push button.", "DADI selected radio
    button.") or in the next ("DADI.", "selected radio button"). A line of browse mode may hold
    several controls, each a text of its own; a label that reads as a button's name ("TRIS.") or
    a description that begins with one ("LANCIO 1: ...") names nothing."""
    roles = "(" + "|".join(ROLES) + ")"
    met = []
    for k, said in enumerate(spoken):
        after = spoken[k + 1] if k + 1 < len(spoken) else ""
        found = [
            n
            for n in names
            if re.match(re.escape(n) + r"\s+((not )?selected )?" + roles, said)
            or (re.fullmatch(re.escape(n) + r"\.?", said) and re.match(r"[a-z ]*" + roles, after))
        ]
        if found:
            met.append(max(found, key=len))
    return met


def heard_control(spoken, names):
    """The one control named by what Orca said for one key, or what it said instead."""
    met = heard_controls(spoken, names)
    return met[0] if len(met) == 1 else " | ".join(spoken)


def next_control(key, names):
    """Types `key` and waits until Orca names the control it goes to, or says that there is none
    further; returns what Orca said."""
    orca.read()
    mark = len(orca.spoken)
    press(key, [key.split("+")[-1].lower()])

    def heard():
        spoken = orca.since(mark)
        ends = any(s.startswith(("Wrapping to top", "No more")) for s in spoken)
        return (heard_controls(spoken, names) or ends) and spoken

    return wait(heard, 10, f"Orca to name a control after {key}")


def focused():
    return evaluate("document.activeElement?.getAttribute('aria-label') || ''")


def check_order(where):
    """Tab, browse mode's arrows and its B (buttons) and X (check boxes) meet the controls in one
    order: the order of Tab, from the page's first control."""
    screen = Screen()
    stops = [n["name"] for n in screen.nodes if n["tab"]]
    names = [n["name"] for n in screen.nodes if n["role"] != "text" and n["name"]]
    roles = {n["name"]: n["role"] for n in screen.nodes if n["role"] != "text"}
    greyed = {n["name"] for n in screen.nodes if n["role"] == "button" and n["disabled"]}
    # The top of the page in browse mode, which takes the focus to its first control.
    press("ctrl+Home", [stops[0]])
    check(focused() == stops[0], f"{where}: Ctrl+Home takes the focus to {stops[0]}: {focused()}")
    tabbed = [stops[0]]
    focus_mode = False
    for _ in stops[1:]:
        orca.read()
        mark = len(orca.spoken)
        tabbed.append(heard_control(next_control("Tab", names), names))
        # Orca goes into focus mode on a slider by itself, and says so a moment after the slider:
        # the next key waits for it.
        if roles.get(tabbed[-1]) == "slider" and not focus_mode:
            wait(lambda: any(s.startswith("Focus mode") for s in orca.since(mark)), 10, "Orca's focus mode")
            focus_mode = True
    # Orca+A brings browse mode back.
    if focus_mode:
        press("Insert+a", ["Browse mode"])
    check(tabbed == stops, f"{where}: Tab meets {tabbed}, not the page's {stops}")
    # The arrows, from the top to the page's name below the window.
    arrows = heard_controls(press("ctrl+Home", [stops[0]]), names)
    # Where Orca was at the first control already it names it without its role.
    if arrows[:1] != stops[:1]:
        arrows = stops[:1] + arrows
    for _ in range(60):
        spoken = press("Down", [""])
        # The page's name: "heading level 1" with Orca 43, "heading 1" with Orca 48.
        if any(re.search(r"\bheading (level )?1\b", s) for s in spoken):
            break
        arrows += heard_controls(spoken, names)
    check(
        [a for a in arrows if a in stops] == stops,
        f"{where}: the arrows of browse mode meet {arrows}, not Tab's {stops}",
    )
    for key, role in (("b", "button"), ("x", "checkbox")):
        press("ctrl+Home", [stops[0]])
        met = []
        for _ in range(len(names) + 1):
            spoken = next_control(key, names)
            if any("Wrapping to top" in s for s in spoken) or any(s.startswith("No more") for s in spoken):
                break
            met.append(heard_control(spoken, names))
        # The first control is met last, after the others, where it is one of them.
        expected = [n for n in stops if roles[n] == role]
        if expected and expected[0] == stops[0]:
            expected = expected[1:]
        # Orca 48's B meets the greyed buttons (used categories) too, where Tab does not stop: those
        # aside, and only those, B meets Tab's order.
        visited = [m for m in met if m not in greyed]
        check(
            visited == expected and all(m in greyed or m in stops for m in met),
            f"{where}: {key.upper()} in browse mode meets {met}, not Tab's {expected} (greyed: {sorted(greyed)})",
        )


def play(opponent, tally, turns=13):
    """`turns` turns by keys: three throws, a die marked before the second and the third, the
    first free category. Starts with the focus on LANCIO; returns the totals, or None where the
    game is left unfinished."""
    rival = "COMPUTER" if opponent == "computer" else "TRAGUARDO"
    total, bonus = 0, False
    for turn in range(1, turns + 1):
        for throw in (1, 2, 3):
            if throw > 1:
                # A throw again throws the marked dice: back to a die (the fifth, then the
                # fourth), mark it, forward to LANCIO again.
                die = 7 - throw
                press(" ".join(["shift+Tab"] * (6 - die)), [f"DADO {die}: "])
                press("space", ["checked"])
                press(" ".join(["Tab"] * (6 - die)), ["LANCIO "])
            spoken = press("space", [f"LANCIO {throw}: "])
            faces = Screen().faces()
            thrown = f"LANCIO {throw}: {', '.join(faces)}"
            check(any(thrown in s for s in spoken), f"turn {turn}, throw {throw}: Orca reads {thrown!r}: {spoken}")
        screen = Screen()
        free = screen.free()
        check(
            any(s.startswith(free[0]) and says_button(s) for s in spoken),
            f"turn {turn}: the focus goes to the first free category {free[0]!r}: {spoken}",
        )
        category = free[0]
        last = turn == 13
        mark = len(orca.since(0))
        spoken = press("space", [f"{category}: "] + (["FINE ROUND"] if last else []))
        if last:
            # What NUOVA PARTITA would count, its description, follows the focus a moment later.
            quiet(0.5, 10)
            spoken = orca.since(mark)
        screen = Screen()
        score, total, against = screen.number(category), screen.number("GIOCATORE"), screen.number(rival)
        text = f"{category}: {score}, GIOCATORE: {total}"
        if opponent == "computer":
            text += f", COMPUTER: {against}"
        new_bonus = screen.label("BONUS") == "BONUS: SI"
        if new_bonus and not bonus:
            text += ", BONUS: SI"
        bonus = new_bonus
        check(any(text in s for s in spoken), f"turn {turn}: Orca reads {text!r}: {spoken}")
        check((screen.number("VINTE"), screen.number("PERSE")) == tally, f"turn {turn}: the tally stays {tally}")
        check(screen.number("TURNO") == turn, f"turn {turn}: TURNO reads {turn}")
        if not last:
            check(
                any("LANCIO 0" in s and says_button(s) for s in spoken),
                f"turn {turn}: the focus goes back to LANCIO: {spoken}",
            )
    if turns < 13:
        return None
    end = check_round_end(spoken, opponent, rival, total, against)
    # In the desktop's order: the last score first, then the end of the round.
    said = "\n".join(spoken)
    check(
        text in said and end in said and said.index(text) < said.index(end),
        f"the last turn: Orca reads {text!r} before {end!r}: {spoken}",
    )
    return total, against


# ---- The browser's window, with the page loaded and Orca in it. ----

wait(ready, 30, "the page to get ready")
xid = wait(
    lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^QUORBIN - .* Chromium$"], capture_output=True, text=True
    ).stdout.split(),
    20,
    "the browser's X window",
)[0]
subprocess.run(["xdotool", "windowactivate", xid], check=True)
wait(
    lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip() == xid,
    10,
    "the browser's window to be active",
)


# Orca reads the page as it loads, once more when the window is activated after it; the first key
# waits until it is done.
wait(lambda: any(s.startswith("Finished loading QUORBIN") for s in orca.since(0)), 30, "Orca to hear the page load")
quiet(1.5, 30)


def options(where):
    """The start screen's two options as the page has them, once what went out of sight has left
    the tree (a moment after the focus moved)."""
    end = time.monotonic() + 2
    radios = Screen().all("radio")
    while len(radios) != 2 and time.monotonic() < end:
        time.sleep(0.05)
        radios = Screen().all("radio")
    check(len(radios) == 2, f"{where}: two options in sight: {radios}")
    return radios


def heard_option(spoken, radio):
    """The option heard as selected or not selected, as the page has it (checked true or false,
    the only two values that say so)."""
    state = "selected" if radio["checked"] == "true" else "not selected"
    # The role is left out where Orca names again the control it was at (Ctrl+Home at the top).
    said = re.search(re.escape(radio["name"]) + r"\.? ((not )?selected)( radio button|$)", " ".join(spoken))
    check(
        said and said.group(1) == state and radio["checked"] in ("true", "false"),
        f"{radio['name']} (aria-checked {radio['checked']!r}) must be heard as {state}: {spoken}",
    )


# ---- The start screen: the options as they are, by Tab and by browse mode's arrows. ----
# The top of the page in browse mode first: Orca names it whatever it last knew (without the
# role, where it was there already), where the
# first Tab into the page may find Orca already at its first control (where reading the page as
# it loaded left it) and say nothing more.
spoken = press("ctrl+Home", ["PUNTEGGIO DA BATTERE", "selected"])
target, computer = options("the start screen")
heard_option(spoken, target)
heard_option(press("Down", ["COMPUTER", "radio button"]), computer)
check(target["checked"] == "true", f"the target is the option at the start: {target}")
slider = evaluate("document.querySelector('[role=slider]').getAttribute('aria-valuenow')")
check_order("the start screen")
check(
    evaluate("document.querySelector('[role=slider]').getAttribute('aria-valuenow')") == slider,
    f"the start screen's order checks leave the slider at {slider}",
)
# Tab meets the option pair at its selected option.
press("Tab", [f"ENTRA {BUTTON}"])
heard_option(press("shift+Tab", ["PUNTEGGIO DA BATTERE", "radio button"]), target)
press("Down", ["COMPUTER", "radio button"])
press("Down", [f"ENTRA {BUTTON}"])

# ---- Part of a game against the target, ENTRA pressed in browse mode. ----
spoken = press("Return", [f"LANCIO 0 {BUTTON}", "VINTE: 0, PERSE: 0"])
check(Screen().number("TRAGUARDO") == int(slider), f"TRAGUARDO reads the slider's {slider}")
# NUOVA PARTITA, one Tab away, says what it would do to the game just begun.
lost = "LA PARTITA IN CORSO CONTA COME PERSA"
press("Tab", ["NUOVA PARTITA", lost])
press("shift+Tab", ["LANCIO 0"])
play("target", (0, 0), turns=2)
# The game after a throw, every control in sight: Tab, the arrows, B and X.
press("space", ["LANCIO 1: "])
check_order("the game after a throw")
check(wait(lambda: focused().startswith("DADO 1"), 5, "the focus on the first die"), "the order checks end at the top")
spoken = press("Tab " * 5 + "Tab", ["NUOVA PARTITA", lost])
spoken = press("space", [f"LANCIO 0 {BUTTON}", "VINTE: 0, PERSE: 1"])

# ---- EXIT, the computer chosen by Space in browse mode, and a whole game against it. ----
press("Tab", [f"EXIT {BUTTON}"])
spoken = press("space", ["PUNTEGGIO DA BATTERE", "radio button"])
target, computer = options("the start screen after EXIT")
heard_option(spoken, target)
press("Down", ["COMPUTER", "radio button"])
spoken = press("space", ["selected"])
target, computer = options("the computer chosen")
check(computer["checked"] == "true", f"Space in browse mode chooses the computer: {computer}")
heard_option(press("Up", ["PUNTEGGIO DA BATTERE", "radio button"]), target)
heard_option(press("Down", ["COMPUTER", "radio button"]), computer)
check(Screen().all("slider", "FORZA AVVERSARIO"), "the strength slider shows with the computer")
press("Tab", [f"ENTRA {BUTTON}"])
# EXIT began the tally anew.
press("space", [f"LANCIO 0 {BUTTON}", "VINTE: 0, PERSE: 0"])
total, rival = play("computer", (0, 0))
tally = (int(total > rival), int(total < rival))

# ---- NUOVA PARTITA after the game: every category free again, none heard as grayed. ----
press("space", [f"LANCIO 0 {BUTTON}", f"VINTE: {tally[0]}, PERSE: {tally[1]}"])
press("space", ["LANCIO 1: "])
check_order("the game after NUOVA PARTITA")
print(f"against the computer: {total} points against {rival}; VINTE {tally[0]}, PERSE {tally[1]}")
sys.exit(1 if failures else 0)
