#!/usr/bin/python3
# A whole game played as a screen-reader user's assistive technology plays it: through AT-SPI
# actions, values and keys only, reading every number back from the accessible tree.
# Run by atspi-game.sh inside its own D-Bus session, with the game already started.
#
# Never ask Qt 6.4 for org.freedesktop.DBus.Properties.GetAll: it crashes the game inside Qt.
# pyatspi reads each property on its own, which is safe.
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

from gametree import find_window, showing, walk  # noqa: E402

failures = []


def game_rule(name):
    """A number of the game's rules as game/rules.h names it (the bonus and the sum that earns it)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "rules.h")
    with open(path, encoding="utf-8") as f:
        found = re.search(r"\b%s = (\d+);" % name, f.read())
    if not found:
        sys.exit(f"{path} names no {name}")
    return int(found.group(1))


BONUS_SCORE = game_rule("BonusScore")
BONUS_TARGET = game_rule("BonusTarget")


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)
    return ok


# How long any one step may take to show in the accessible tree. A step normally shows within
# milliseconds; the deadline only bounds a step that never comes, so it is generous for a loaded
# machine, and the whole run has a limit of its own.
STEP_SECONDS = 10


def pump(seconds):
    """Lets the events the game sent reach the listeners, for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.005)


def wait_for(done):
    """Takes the game's events until `done()` holds, for STEP_SECONDS at most; says whether it holds.
    Names and states are read from pyatspi's cache, which those events keep up to date."""
    end = time.monotonic() + STEP_SECONDS
    while not done() and time.monotonic() < end:
        pump(0.01)
    return done()


def find_app():
    end = time.monotonic() + STEP_SECONDS
    while time.monotonic() < end:
        window = find_window()
        if window is not None:
            return window
        time.sleep(0.05)
    sys.exit("the game did not appear on the accessibility bus")


# Every object of the window with its role, found once and again whenever a control shows or
# hides: a control that comes into sight is a new object.
tree = []


def objects(role, name=None, prefix=None, only_showing=True):
    if not tree:
        tree.extend((node, node.getRole()) for node in walk(window))
    found = []
    for node, node_role in tree:
        if node_role != role or (only_showing and not showing(node)):
            continue
        if name is not None and node.name != name:
            continue
        if prefix is not None and not node.name.startswith(prefix):
            continue
        found.append(node)
    return found


def one(role, name=None, prefix=None):
    found = objects(role, name=name, prefix=prefix)
    if len(found) != 1:
        sys.exit(f"expected one showing {pyatspi.Role(role)} {name or prefix!r}, found {len(found)}")
    return found[0]


def actions(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(k) for k in range(a.nActions)]


def act(node, action, done):
    """Does the node's action and waits until `done()` holds, the action's effect; says whether
    it did."""
    names = actions(node)
    if not check(action in names, f"{node.name!r} offers {action} (it offers {names})"):
        return False
    node.queryAction().doAction(names.index(action))
    return wait_for(done)


def x_focus():
    """Where the X server sends keys: the window with the input focus, and the pointer."""
    try:
        seen = subprocess.run(
            ["xdotool", "getwindowfocus", "getwindowname", "getmouselocation"],
            capture_output=True,
            text=True,
            timeout=5,
        )
        return " ".join((seen.stdout + seen.stderr).split())
    except (OSError, subprocess.TimeoutExpired) as e:
        return f"unknown ({e})"


def key(keysym_name, done):
    """Types a key through the registry, as a screen reader's keyboard does, and waits until
    `done()` holds: the key travels through the X server to the game. When it has no effect, says
    where the X server sent it."""
    code = {"Right": 0xFF53, "Left": 0xFF51, "End": 0xFF57, "Home": 0xFF50, "space": 0x20}
    pyatspi.Registry.generateKeyboardEvent(code[keysym_name], None, pyatspi.KEY_SYM)
    if wait_for(done):
        return True
    print(f"{keysym_name} had no effect; the X focus and the pointer: {x_focus()}", file=sys.stderr)
    return False


def number(node):
    """The number at the end of a value label's name: "GIOCATORE: 37" reads 37."""
    m = re.search(r": (-?\d+)$", node.name)
    return int(m.group(1)) if m else None


labels = []  # the game's labels, found once and again as the tree is


def labelled(prefix):
    """The showing labels whose name is `prefix` followed by a colon and what the label shows."""
    if not labels:
        labels.extend(objects(pyatspi.ROLE_LABEL, only_showing=False))
    return [n for n in labels if n.name.startswith(prefix + ":") and showing(n)]


def label(prefix):
    found = labelled(prefix)
    if len(found) != 1:
        sys.exit(f"expected one showing label {prefix!r}, found {len(found)}")
    return found[0]


def reads(prefix):
    """The number of the one showing label `prefix`, or None while there is none."""
    found = labelled(prefix)
    return number(found[0]) if len(found) == 1 else None


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def focused():
    if not tree:
        objects(pyatspi.ROLE_FRAME)
    for node, _ in tree:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focus_is(name):
    node = focused()
    return node is not None and node.name == name


window = find_app()
check(
    window.getRole() == pyatspi.ROLE_FRAME and window.name == "QUORBIN - DADI PER UN GIOCATORE",
    f"the window is a frame named by its title: {window.getRoleName()} {window.name!r}",
)

# Name changes, the event a screen reader follows for the numbers.
renamed = []
pyatspi.Registry.registerEventListener(
    lambda e: renamed.append(e.source_name), "object:property-change:accessible-name"
)
# Controls coming into sight, as the start screen goes.
shown = []
pyatspi.Registry.registerEventListener(
    lambda e: e.detail1 and shown.append(e.source_name), "object:state-changed:showing"
)


def forget(_event):
    tree.clear()
    labels.clear()


pyatspi.Registry.registerEventListener(forget, "object:state-changed:showing")

# ---- The start screen: only it shows; what it covers offers nothing. ----
check(len(objects(pyatspi.ROLE_PUSH_BUTTON, "ENTRA")) == 1, "one ENTRA shows on the start screen")
roll = objects(pyatspi.ROLE_PUSH_BUTTON, prefix="LANCIO", only_showing=False)
check(len(roll) == 1 and not showing(roll[0]), "the covered LANCIO is not showing")
check(roll and actions(roll[0]) == [], "the covered LANCIO offers no action")
check(not objects(pyatspi.ROLE_CHECK_BOX), "no die shows on the start screen")

# ---- The target slider: keys, then a value set through AT. ----
slider = one(pyatspi.ROLE_SLIDER, "PUNTI PER VINCERE")
value = slider.queryValue()
low, high, start = int(value.minimumValue), int(value.maximumValue), int(value.currentValue)
check(low < start < high, f"the target slider reads {start}, within {low}..{high}")
check(act(slider, "SetFocus", lambda: focus_is("PUNTI PER VINCERE")), "SetFocus puts the focus on the slider")
check(key("Right", lambda: value.currentValue == start + 1), f"Right moves the target by a point: {value.currentValue}")
check(key("End", lambda: value.currentValue == high), f"End moves the target to {high}: {value.currentValue}")
chosen = low + (high - low) // 4
value.currentValue = chosen
check(
    wait_for(lambda: value.currentValue == chosen),
    f"setting the value moves the target to {chosen}: {value.currentValue}",
)

# ---- ENTRA by its action: the game shows, the start screen is gone. ----
act(one(pyatspi.ROLE_PUSH_BUTTON, "ENTRA"), "Press", lambda: not objects(pyatspi.ROLE_PUSH_BUTTON, "ENTRA"))
check(not objects(pyatspi.ROLE_PUSH_BUTTON, "ENTRA"), "no ENTRA shows in play")
check(
    wait_for(lambda: "LANCIO 0" in shown and "DADO 1: non lanciato" in shown),
    f"uncovered controls announce that they show: {shown}",
)
check(wait_for(lambda: reads("TRAGUARDO") == chosen), f"TRAGUARDO reads the slider's {chosen}")
numbers = one(pyatspi.ROLE_RADIO_BUTTON, "NUMERI")
check(act(numbers, "Toggle", lambda: checked(numbers)), "NUMERI is checked after its Toggle")
check(not checked(one(pyatspi.ROLE_RADIO_BUTTON, "DADI")), "DADI is not")

dice_names = re.compile(r"^DADO ([1-5]): ([1-6]|non lanciato)$")
check(
    all(dice_names.match(d.name) and d.name.endswith("non lanciato") for d in objects(pyatspi.ROLE_CHECK_BOX)),
    "before a throw each die says which it is and that it shows no face",
)

# ---- Thirteen turns: a throw by its action, a mark, a throw by the keyboard, a category. ----
categories = [b for b in objects(pyatspi.ROLE_PUSH_BUTTON) if not b.name.startswith(("LANCIO", "NUOVA", "EXIT"))]
check(len(categories) == 13, f"thirteen categories show: {len(categories)}")
cells = {}
turn = 0
while number(label("TURNO")) < 13 and turn < 20:
    turn += 1
    dice = sorted(objects(pyatspi.ROLE_CHECK_BOX), key=lambda d: d.name)
    # The last turn's score put the dice back to showing no face, so a face on each is this throw.
    act(
        one(pyatspi.ROLE_PUSH_BUTTON, prefix="LANCIO"),
        "Press",
        lambda: all(dice_names.match(d.name) and dice_names.match(d.name).group(2).isdigit() for d in dice),
    )
    faces = [dice_names.match(d.name) for d in dice]
    check(
        len(dice) == 5 and all(f and f.group(2).isdigit() for f in faces),
        f"after a throw each die reads its face: {[d.name for d in dice]}",
    )
    before = len(renamed)
    check(act(dice[turn % 5], "Press", lambda: checked(dice[turn % 5])), "a marked die is checked")
    # A change of name would come with the change of state: the events a moment longer.
    pump(0.05)
    check(
        not [n for n in renamed[before:] if n.startswith("DADO")],
        f"marking a die changes its state, not its name: {renamed[before:]}",
    )
    roll = one(pyatspi.ROLE_PUSH_BUTTON, prefix="LANCIO")
    check(act(roll, "SetFocus", lambda: focus_is(roll.name)), f"SetFocus puts the focus on {roll.name}")
    check(key("space", lambda: roll.name == "LANCIO 2"), f"Space throws again: {roll.name}")
    free = [b for b in categories if "Press" in actions(b)]
    if not check(free, "a free category offers Press"):
        break
    before, total_before = len(renamed), number(label("GIOCATORE"))
    # The score shows in the category's cell, and the turn counts, once the game has taken it.
    act(free[0], "Press", lambda: reads(free[0].name) is not None and reads("TURNO") == turn)
    cell = label(free[0].name)
    cells[free[0].name] = number(cell)
    check(cells[free[0].name] is not None, f"the score of {free[0].name} is read back: {cell.name!r}")

    def bonus():
        return BONUS_SCORE if label("BONUS").name == "BONUS: SI" else 0

    check(
        wait_for(lambda: reads("GIOCATORE") == sum(cells.values()) + bonus()),
        f"GIOCATORE {label('GIOCATORE').name!r} is the sum of the cells read back {cells} and the bonus {bonus()}",
    )
    if number(label("GIOCATORE")) != total_before:
        check(any(n.startswith("GIOCATORE:") for n in renamed[before:]), "scoring announces the new total")
    face_rows = sum(cells.get(c.name, 0) for c in categories[:6])
    check(wait_for(lambda: reads("TOTALE BONUS") == face_rows), "TOTALE BONUS is the sum of the first six rows")
    check(
        wait_for(lambda: (label("BONUS").name == "BONUS: SI") == (face_rows >= BONUS_TARGET)),
        f"BONUS {label('BONUS').name!r} says whether the six face rows, {face_rows}, reach {BONUS_TARGET}",
    )

check(number(label("TURNO")) == 13, "thirteen turns were played")
total = number(label("GIOCATORE"))
target = number(label("TRAGUARDO"))

# ---- NUOVA PARTITA by the keyboard: the game is counted and the sheet clears. ----
check(
    act(one(pyatspi.ROLE_PUSH_BUTTON, "NUOVA PARTITA"), "SetFocus", lambda: focus_is("NUOVA PARTITA")),
    "SetFocus puts the focus on NUOVA PARTITA",
)
check(key("space", lambda: reads("TURNO") == 0), "Space on NUOVA PARTITA starts a new game")
check(
    wait_for(lambda: (reads("VINTE"), reads("PERSE")) == (int(total > target), int(total < target))),
    f"the game {total} against {target} is counted: {label('VINTE').name}, {label('PERSE').name}",
)
won, lost = number(label("VINTE")), number(label("PERSE"))
check(wait_for(lambda: reads("TURNO") == 0 and reads("GIOCATORE") == 0), "the new game starts at turn 0 with 0 points")

print(f"played {turn} turns: {total} points against {target}; VINTE {won}, PERSE {lost}")
sys.exit(1 if failures else 0)
