"""What Orca says, read from its debug log, and the keys the system tests type to it; shared by the
games played with Orca on the desktop (orca_game.py) and on the web (orca_web_game.py)."""

import importlib.util
import os
import re
import subprocess
import sys
import time

failures = []


def role_word(role):
    """What Orca says of a role (pyatspi's ROLE_... name without ROLE_): AT-SPI's own name for it,
    localized where this AT-SPI can, as Orca takes it: "push button" with AT-SPI 2.46, "button"
    with 2.56."""
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    name = getattr(Atspi, "role_get_localized_name", Atspi.role_get_name)
    return name(getattr(Atspi.Role, role))


BUTTON, CHECK_BOX, RADIO_BUTTON, SLIDER, FRAME = (
    role_word(r) for r in ("PUSH_BUTTON", "CHECK_BOX", "RADIO_BUTTON", "SLIDER", "FRAME")
)


def orca_keeps_descriptions():
    """Whether the installed Orca keeps the descriptions it read for a while (Orca 48 does)."""
    spec = importlib.util.find_spec("orca")
    generator = os.path.join(os.path.dirname(spec.origin), "generator.py") if spec and spec.origin else ""
    if not os.path.exists(generator):
        sys.exit(f"no Orca's generator.py found ({spec})")
    with open(generator, encoding="utf-8") as f:
        return "CACHED_DESCRIPTION" in f.read()


KEEPS_DESCRIPTIONS = orca_keeps_descriptions()


def says_button(said):
    """Whether `said` holds the word of a push button (not the end of "radio button")."""
    return re.search(r"(?<!radio )\b" + re.escape(BUTTON) + r"\b", said) is not None


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)
    return ok


def wait(condition, seconds, what):
    """Polls `condition` until it gives something true, for at most `seconds`."""
    end = time.monotonic() + seconds
    while True:
        got = condition()
        if got or time.monotonic() > end:
            break
        time.sleep(0.02)
    if not got:
        sys.exit(f"gave up waiting {seconds} s for {what}")
    return got


def check_round_end(spoken, opponent, rival, total, against):
    """What Orca must say as the last category of a game is scored (`spoken`): the end of the round
    with who won, GIOCATORE once, the focus on NUOVA PARTITA and what it would count. Returns the
    end of the round's text."""
    margin = total - against
    if opponent == "computer":
        verdict = f"IN VANTAGGIO DI {margin}" if margin > 0 else f"IN SVANTAGGIO DI {-margin}" if margin else "PAREGGIO"
    else:
        verdict = "SUPERATO" if margin > 0 else "NON RAGGIUNTO" if margin else "RAGGIUNTO"
    end = f"FINE ROUND, {rival}: {against}, {verdict}"
    check(any(end in s for s in spoken), f"the last turn: Orca reads {end!r}: {spoken}")
    check(not any(s.count("GIOCATORE") > 1 for s in spoken), f"the last turn: GIOCATORE is said once: {spoken}")
    check(
        any("NUOVA PARTITA" in s and says_button(s) for s in spoken),
        f"the last turn: the focus goes to NUOVA PARTITA: {spoken}",
    )
    counts = "VINTA" if margin > 0 else "PERSA" if margin < 0 else None
    if counts:
        check(
            any(f"LA PARTITA FINITA CONTA COME {counts}" in s for s in spoken),
            f"the last turn: NUOVA PARTITA's description says the game counts as {counts}: {spoken}",
        )
    return end


class OrcaLog:
    """The speech Orca logs, line by line as it writes them."""

    def __init__(self, path):
        self.path, self.offset, self.partial, self.spoken, self.pending = path, 0, "", [], None
        self.clearings = 0  # how often Orca logged that it cleared what it keeps of objects

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return []
        text = self.partial + chunk
        lines = text.split("\n")
        self.partial = lines.pop()
        for line in lines:
            if "GENERATOR: Clearing cache." in line:
                self.clearings += 1
            if self.pending is not None:
                # A text of several lines goes on until its closing quote; the log indents the lines after
                # the first.
                said = self.pending + "\n" + line.lstrip()
            elif "SPEECH OUTPUT: '" in line:
                said = line.split("SPEECH OUTPUT: '", 1)[1]
            elif "bad content sent to speak()" in line:
                self.spoken.append("<bad content sent to speak()>")
                continue
            else:
                continue
            # The text, then the voice: {...}, a list of them (Orca 48), None or nothing.
            whole = re.fullmatch(r"(.*)'\s*(\{.*\}|\[.*\]|None)?\s*", said, re.S)
            self.pending = None if whole else said
            if whole:
                self.spoken.append(whole.group(1))
        return lines

    def forget_descriptions(self):
        """Orca 48 keeps what it read of an object's description until it clears its cache, which it
        does every 2 s and logs: waits for the next clearing, after which Orca reads each
        description as it is now. Orca 43 keeps none (its generator has no such cache)."""
        if not KEEPS_DESCRIPTIONS:
            return
        self.read()
        seen = self.clearings
        wait(lambda: self.read() is not None and self.clearings > seen, 10, "Orca to clear its cache")

    def since(self, mark):
        self.read()
        return self.spoken[mark:]

    def press(self, keys, expect, seconds=10):
        """Types `keys` (xdotool's names, in one go) and waits until Orca has said every text in
        `expect` (substrings, in order), with no other key typed meanwhile. Returns what Orca said."""
        self.read()
        mark = len(self.spoken)
        subprocess.run(["xdotool", "key", "--delay", "40", *keys.split()], check=True)

        def said_all():
            spoken, at = self.since(mark), 0
            for text in expect:
                while at < len(spoken) and text not in spoken[at]:
                    at += 1
                if at == len(spoken):
                    return None
            return spoken

        end = time.monotonic() + seconds
        spoken = None
        while spoken is None and time.monotonic() < end:
            spoken = said_all()
            time.sleep(0.02)
        if spoken is None:
            print(f"after {keys}, Orca said {self.since(mark)}", file=sys.stderr)
            sys.exit(f"Orca did not say {expect} after {keys} within {seconds} s")
        # QUORBIN_ORCA_TRANSCRIPT names a file that gets each key and what Orca said after it.
        if os.environ.get("QUORBIN_ORCA_TRANSCRIPT"):
            with open(os.environ["QUORBIN_ORCA_TRANSCRIPT"], "a", encoding="utf-8") as transcript:
                print(f"{keys} -> {' | '.join(spoken)}", file=transcript)
        return spoken
