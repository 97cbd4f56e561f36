#!/usr/bin/python3
# Two whole games played with Debian's Orca by keys alone, one against a target and one against
# the computer, as a blind player plays them: every key goes to the game window through the X
# server, and after each key the test waits for what Orca says, read from the "SPEECH OUTPUT:"
# lines of Orca's debug log, before the next key. What Orca must say is built from what the screen
# shows, read back through AT-SPI (the dice's faces, the numbers of the rows).
# Run by orca-game.sh, with Orca and the game already started.
# Usage: orca_game.py ORCA_DEBUG_LOG
#
# Never ask Qt 6.4 for org.freedesktop.DBus.Properties.GetAll: it crashes the game inside Qt.
# pyatspi reads each property on its own, which is safe.
import re
import subprocess
import sys

import pyatspi

from gametree import find_window, showing, walk
from orca_log import BUTTON, FRAME, OrcaLog, check, check_round_end, failures, says_button, wait

orca = OrcaLog(sys.argv[1])
press = orca.press


# ---- The game on the accessibility bus, read as a second client. ----


class Screen:
    """What shows on the window now, found afresh: panels shown again bring new objects."""

    def __init__(self):
        self.nodes = [n for n in walk(window) if showing(n)]

    def all(self, role, prefix=""):
        return [n for n in self.nodes if n.getRole() == role and n.name.startswith(prefix)]

    def label(self, row):
        found = [n for n in self.all(pyatspi.ROLE_LABEL) if n.name.startswith(row + ":")]
        if len(found) != 1:
            sys.exit(f"expected one showing label of the row {row!r}, found {[n.name for n in found]}")
        return found[0]

    def number(self, row):
        m = re.search(r": (-?\d+)$", self.label(row).name)
        return int(m.group(1)) if m else None

    def dice(self):
        return [n.name for n in sorted(self.all(pyatspi.ROLE_CHECK_BOX, "DADO "), key=lambda n: n.name)]

    def faces(self):
        return [name.split(": ", 1)[1] for name in self.dice()]


window = wait(find_window, 20, "the game's window on the accessibility bus")
wait(
    lambda: any("ORCA: Starting registry" in line for line in orca.read()) or "Screen reader on." in orca.spoken,
    30,
    "Orca to start",
)
xid = wait(
    lambda: subprocess.run(
        ["xdotool", "search", "--name", "^QUORBIN - "], capture_output=True, text=True
    ).stdout.split(),
    20,
    "the game's X window",
)[0]
# The window the keys go to is the active one, as on a desktop where the player opened the game.
subprocess.run(["xdotool", "windowactivate", xid], check=True)
wait(
    lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip() == xid,
    10,
    "the game's window to be active",
)
wait(lambda: any("PUNTEGGIO DA BATTERE" in s for s in orca.since(0)), 15, "Orca to read the focused option")


def review():
    """Orca's flat review of the whole window (KP_Add twice), then out of flat review again.
    Returns the lines Orca read."""
    spoken = press("KP_Add KP_Add KP_Subtract", ["Leaving flat review."])
    # Orca 43 echoes each key ("plus ", "dash "), and may read a line on the first KP_Add; Orca
    # 48 echoes neither and waits on the first for a second.
    start = max((k + 1 for k, s in enumerate(spoken) if s == "plus "), default=0)
    return [s for s in spoken[start : spoken.index("Leaving flat review.")] if s != "dash "]


def check_review(lines, screen, where):
    """Every caption and value the screen shows is in the review, each number once, right after
    the caption of its row."""
    text = " | ".join(lines)
    check(len(lines) > 3, f"{where}: flat review reads the screen: {lines}")
    # The notification is drawn nowhere: no line of the review says it.
    check(
        not re.search(r"notification|LANCIO \d: |, GIOCATORE: |, PERSE: ", text),
        f"{where}: flat review reads no notification: {lines}",
    )
    hint = [n.name for n in screen.all(pyatspi.ROLE_LABEL, "PER SELEZIONARE")]
    check(
        all(h in text for h in hint) and (hint or "PER SELEZIONARE" not in text),
        f"{where}: flat review reads the hint exactly while it shows ({hint}): {lines}",
    )
    names = [n.name for n in screen.all(pyatspi.ROLE_LABEL) + screen.all(pyatspi.ROLE_PUSH_BUTTON)]

    def word(phrase):
        return rf"(?<!\w){re.escape(phrase)}(?!\w)"

    rows = {name.partition(": ")[0] for name in names if name}

    def count(row):
        # BONUS is also in TOTALE BONUS: a row is counted where it is not part of a longer one.
        found = len(re.findall(word(row), text))
        return found - sum(count(longer) for longer in rows if longer != row and re.search(word(row), longer))

    for name in names:
        row, _, value = name.partition(": ")
        if not row or row.startswith("LANCIO"):
            continue
        if value:
            check(
                re.search(word(f"{row} {value}"), text),
                f"{where}: flat review reads {name!r}, the number right after its row: {lines}",
            )
            check(
                count(row) == 1 and not re.search(word(row + ":"), text),
                f"{where}: flat review reads the row {row!r} and its number once: {lines}",
            )
        else:
            check(count(row) >= 1, f"{where}: flat review reads {name!r}: {lines}")
            # An empty cell beside its row's caption adds nothing to it.
            check(not re.search(word(f"{row} {row}"), text), f"{where}: flat review reads {row!r} once: {lines}")


def check_unchanged(screen, tally, turns, where):
    """Neither NUOVA PARTITA nor EXIT was pressed: the game goes on with its tally."""
    check(not screen.all(pyatspi.ROLE_PUSH_BUTTON, "ENTRA"), f"{where}: the start screen stays away")
    check((screen.number("VINTE"), screen.number("PERSE")) == tally, f"{where}: the tally stays {tally}")
    check(screen.number("TURNO") == turns, f"{where}: TURNO reads {turns}")


def play(opponent, tally, reviews=False):
    """Thirteen turns by keys: three throws, a die marked before the second and the third, the first
    free category.
    Starts with the focus on LANCIO; returns the final totals."""
    screen = Screen()
    rival = "COMPUTER" if opponent == "computer" else "TRAGUARDO"
    total, bonus = 0, False
    for turn in range(1, 14):
        for throw in (1, 2, 3):
            if throw > 1:
                # A throw again throws the marked dice: back to a die (the fifth, then the
                # fourth), mark it, forward to LANCIO again.
                die = 7 - throw
                press(" ".join(["shift+Tab"] * (6 - die)), [f"DADO {die}: "])
                press("space", ["checked"])
                press(" ".join(["Tab"] * (6 - die)), ["LANCIO "])
            spoken = press("space", [f"LANCIO {throw}: "])
            faces = screen.faces()
            thrown = f"LANCIO {throw}: {', '.join(faces)}"
            check(any(thrown in s for s in spoken), f"turn {turn}, throw {throw}: Orca reads {thrown!r}: {spoken}")
            if turn == 1 and throw < 3:
                # Where-am-I on LANCIO, where the focus stays, says the throw again.
                orca.forget_descriptions()
                spoken = press("KP_Enter", [f"LANCIO {throw}"])
                check(any(thrown in s for s in spoken), f"turn 1, throw {throw}: where-am-I repeats it: {spoken}")
                # LANCIO again with no die marked throws nothing, and says so.
                press("space", ["NESSUN DADO SEGNATO"])
                check(screen.faces() == faces, f"turn 1, throw {throw}: LANCIO with no die marked leaves {faces}")
            if reviews and turn == 1 and throw in (1, 3):
                # The hint shows after the first throw of the first game and goes after the third.
                def hint():
                    return Screen().all(pyatspi.ROLE_LABEL, "PER SELEZIONARE")

                wait(lambda: bool(hint()) == (throw == 1), 5, "the hint to come and go")
                check_review(review(), Screen(), f"turn 1, throw {throw}")
        # After the third throw the focus is on the first free category.
        free = [
            b
            for b in screen.all(pyatspi.ROLE_PUSH_BUTTON)
            if b.getState().contains(pyatspi.STATE_ENABLED) and not b.name.startswith(("LANCIO", "NUOVA", "EXIT"))
        ]
        check(
            any(free[0].name in s and says_button(s) for s in spoken),
            f"turn {turn}: the focus goes to the first free category {free[0].name!r}: {spoken}",
        )
        category = free[0].name
        expect = [f"{category}: "] + (["FINE ROUND"] if turn == 13 else [])
        spoken = press("space", expect)
        score = screen.number(category)
        total = screen.number("GIOCATORE")
        against = screen.number(rival)
        text = f"{category}: {score}, GIOCATORE: {total}"
        if opponent == "computer":
            text += f", COMPUTER: {against}"
        new_bonus = screen.label("BONUS").name == "BONUS: SI"
        if new_bonus and not bonus:
            text += ", BONUS: SI"
        bonus = new_bonus
        check(any(text in s for s in spoken), f"turn {turn}: Orca reads {text!r}: {spoken}")
        check_unchanged(screen, tally, turn, f"turn {turn}")
        if turn < 13:
            check(
                any("LANCIO 0" in s and says_button(s) for s in spoken),
                f"turn {turn}: the focus goes back to LANCIO: {spoken}",
            )
    check_round_end(spoken, opponent, rival, total, against)
    return total, against


# ---- The start screen, reviewed as a new window is; then a game against a target. ----
start = Screen()
lines = review()
check_review(lines, start, "the start screen")
target = start.all(pyatspi.ROLE_SLIDER, "PUNTI PER VINCERE")[0].queryValue().currentValue
press("Tab", [f"ENTRA {BUTTON}"])
spoken = press("space", ["VINTE: 0, PERSE: 0"])
check(any("LANCIO 0" in s and says_button(s) for s in spoken), f"ENTRA: the focus goes to LANCIO: {spoken}")
game = Screen()
check(game.number("TRAGUARDO") == int(target), f"TRAGUARDO reads the slider's {target}")
# NUOVA PARTITA, one Tab away, says what it would do to the game just begun, on the focus and in
# where-am-I; Shift+Tab goes back to LANCIO.
lost = "LA PARTITA IN CORSO CONTA COME PERSA"
spoken = press("Tab", ["NUOVA PARTITA", lost])
check(any(says_button(s) for s in spoken), f"Tab from LANCIO: NUOVA PARTITA takes the focus: {spoken}")
spoken = press("KP_Enter", ["NUOVA PARTITA", lost])
check(any(lost in s for s in spoken), f"where-am-I on NUOVA PARTITA says {lost!r}: {spoken}")
press("shift+Tab", ["LANCIO 0"])
check_review(review(), game, "the game after a review of the start screen")

total, goal = play("target", (0, 0), reviews=True)
check_review(review(), Screen(), "the end of the game")
tally = (int(total > goal), int(total < goal))
spoken = press("space", [f"VINTE: {tally[0]}, PERSE: {tally[1]}"])
check(any("LANCIO 0" in s and says_button(s) for s in spoken), f"NUOVA PARTITA: the focus goes to LANCIO: {spoken}")
check_review(review(), Screen(), "the game after NUOVA PARTITA")
print(f"against the target: {total} points against {goal}; VINTE {tally[0]}, PERSE {tally[1]}")

# ---- EXIT, the computer chosen by an arrow key, and a game against it. ----
press("Tab", [f"EXIT {BUTTON}"])
press("space", ["PUNTEGGIO DA BATTERE", "radio button"])
press("Down", ["COMPUTER"])
press("Tab", [f"ENTRA {BUTTON}"])
spoken = press("shift+Tab", ["radio button"])
check(
    "COMPUTER" in spoken[-1] or any(s.startswith("COMPUTER") for s in spoken),
    f"Shift+Tab into the options lands on the selected COMPUTER: {spoken}",
)
start = Screen()
check_review(review(), start, "the start screen after EXIT")
check(start.all(pyatspi.ROLE_SLIDER, "FORZA AVVERSARIO"), "the strength slider shows after EXIT")
press("Tab", [f"ENTRA {BUTTON}"])
press("space", ["VINTE: 0, PERSE: 0"])
check_review(review(), Screen(), "the game against the computer")
total, rival = play("computer", (0, 0))
tally = (int(total > rival), int(total < rival))
press("space", [f"VINTE: {tally[0]}, PERSE: {tally[1]}"])
print(f"against the computer: {total} points against {rival}; VINTE {tally[0]}, PERSE {tally[1]}")
# The window is heard once, as a frame named by its title, and not again as the focus moves in it.
title = "QUORBIN - DADI PER UN GIOCATORE"
heard = [s for s in orca.since(0) if title in s]
check(
    len(heard) == 1 and re.fullmatch(re.escape(f"{title} {FRAME}") + r"\.?", heard[0]),
    f"the window is heard once, as a {FRAME} named by its title: {heard}",
)
sys.exit(1 if failures else 0)
