"""quorbin-web-drive: plays a driver script on the web edition in headless Chromium.

The page is served from its own folder on 127.0.0.1 by webserve.py, as `make web-run` serves it
(or, with QUORBIN_WEB_URL, taken from another server), and opened in Debian's chromium, driven
over the DevTools protocol. Each line goes through the page's real input path: pointer events at
the points the desktop driver uses, the scripted dice and the timer's tick through the page's
driver hooks, and the state line from the same code as the desktop's, compiled with the core.
The script is read by quorbin-script-lines, the desktop driver's own script reader, which splits
each line into its tokens and reads their decimal numbers.
"""

import asyncio
import base64
import contextlib
import ctypes
import errno
import json
import math
import os
import re
import resource
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websockets

import webserve

libc = ctypes.CDLL(None, use_errno=True)

PR_SET_PDEATHSIG = 1
FINISHED, PARSE_ERROR, RANDOM_QUEUE_EMPTY, WRITE_ERROR, STREAM_ERROR = 0, 2, 3, 4, 5
WIDTH, HEIGHT = 776, 374
# The page the driver opens: the window at its own size at the top left, the game's name in its
# band below it.
PAGE_WIDTH, PAGE_HEIGHT = WIDTH, HEIGHT + 24
# How long a page may take to load and draw: a bound for one that never gets ready, generous for a
# loaded machine.
READY_SECONDS = 30
# The device pixel ratios QUORBIN_WEB_RATIO may ask for: from half a pixel to eight per CSS pixel.
MIN_RATIO, MAX_RATIO = 0.5, 8


class Refused(Exception):
    def __init__(self, status, message):
        super().__init__(message)
        self.status = status


def utf8_length(data, at):
    """The length of the well-formed UTF-8 sequence at `at` of the bytes `data`, or 0."""
    lead = data[at]
    # The sequence's length by its lead byte: one of the four ranges, or none.
    for length, low, high in ((1, 0x00, 0x7F), (2, 0xC2, 0xDF), (3, 0xE0, 0xEF), (4, 0xF0, 0xF4)):
        if low <= lead <= high:
            break
    else:
        return 0
    try:
        data[at : at + length].decode("utf-8")  # strict: no overlong form, no surrogate
    except UnicodeDecodeError:
        return 0
    return length


def quoted(s):
    """A token as a message shows it: its first 60 characters, then an ellipsis; control
    characters and bytes that are not UTF-8 as \\xNN."""
    data = s.encode("utf-8", "surrogateescape")
    text, at, characters = "'", 0, 0
    while at < len(data) and characters < 60:
        length = utf8_length(data, at)
        if length == 0 or data[at] < 0x20 or data[at] == 0x7F:
            text += "\\x%02x" % data[at]
            at += 1
        else:
            text += data[at : at + length].decode("utf-8")
            at += length
        characters += 1
    if at < len(data):
        text += "\u2026"
    return text + "'"


def single(value):
    try:
        return struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:
        return math.inf


def whole_number(s, allow_sign):
    digits = s
    negative = False
    if allow_sign and digits[:1] in ("-", "+"):
        negative = digits[0] == "-"
        digits = digits[1:]
    if not digits or len(digits) > 12 or not all("0" <= c <= "9" for c in digits):
        return None
    return -int(digits) if negative else int(digits)


class Server(webserve.Server):
    """The page's folder on 127.0.0.1, on a port of its own, in a thread: served as `make web-run`
    serves it, compressed copies and validators included, so that the driver plays what a player
    gets."""

    def __init__(self, folder):
        super().__init__(folder, "127.0.0.1", 0)


GUARD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "browserguard.py")


class BrowserGone(Exception):
    """The browser, or its page, has ended while the driver talks to it."""


# Why the browser no longer answers when its socket closes: it has ended, most likely.
CONNECTION_CLOSED = "its connection closed"


class Browser:
    """Debian's chromium, headless, with a profile of its own that is removed when it ends; its
    pages open at the browser's zoom `zoom` (the profile's default zoom level). It runs under
    browserguard.py, which ends it, every process it started and its folders as soon as this
    process ends, whether by close() or by any signal."""

    def __init__(self, ratio=1, width=PAGE_WIDTH, height=PAGE_HEIGHT, zoom=1):
        command = [
            os.environ.get("QUORBIN_CHROMIUM", "/usr/bin/chromium"),
            "--headless=new",
            "--remote-debugging-port=0",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-extensions",
            "--disable-sync",
            "--disable-background-networking",
            "--disable-component-update",
            "--mute-audio",
            "--force-device-scale-factor=%s" % ratio,
            "--window-size=%d,%d" % (width, height),
            "--hide-scrollbars",
            "--font-render-hinting=none",
            # The network service in the browser's own process: should it fail (under a small file
            # size limit, for one), the browser ends and the driver says so at once, rather than
            # waiting for a page that a restarted service never loads.
            "--enable-features=NetworkServiceInProcess2",
            "about:blank",
        ]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.ending = None
        # The guard's standard input is the pipe whose end tells it that this process has ended:
        # only this process holds it (every other child closes what it does not need).
        self.guard = subprocess.Popen(
            [sys.executable, GUARD, tempfile.gettempdir(), "--"] + command,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            start_new_session=True,
        )
        try:
            folders = self.guard.stdout.readline()
            if not folders:
                raise RuntimeError("chromium did not start")
            profile = json.loads(folders)["profile"]
            if zoom != 1:
                # Chromium's zoom levels are steps of 20 %.
                os.mkdir(os.path.join(profile, "Default"))
                with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
                    json.dump({"partition": {"default_zoom_level": {"x": math.log(zoom) / math.log(1.2)}}}, f)
            self.guard.stdin.write(b"start\n")
            self.guard.stdin.flush()
            self.page = self.first_page()
        except BaseException:
            self.close()
            raise
        # What the guard says next is how the browser ended.
        self.reader = threading.Thread(target=self.read_ending, daemon=True)
        self.reader.start()

    def first_page(self):
        """The DevTools socket of the browser's one page, once it says where it listens."""
        self.endpoint = None
        for raw in self.guard.stderr:
            line = raw.decode("utf-8", "replace")
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                self.endpoint = found.group(1)
                break
        if not self.endpoint:
            # The guard says how the browser ended once it has.
            ending = self.guard.stdout.readline()
            with contextlib.suppress(ValueError):
                ending = json.loads(ending).get("ended")
            raise RuntimeError("chromium did not start" + (": " + explained(ending) if isinstance(ending, str) else ""))
        # The rest of its messages are read and dropped, so that it never blocks on a full pipe.
        threading.Thread(target=self.guard.stderr.read, daemon=True).start()
        port = re.search(r":(\d+)/", self.endpoint).group(1)
        with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=10) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        return pages[0]["webSocketDebuggerUrl"]

    def read_ending(self):
        line = self.guard.stdout.readline()
        with contextlib.suppress(ValueError):
            self.ending = json.loads(line).get("ended")

    def ended(self, seconds):
        """How the browser ended ("killed by SIGKILL", "exit status 1"), waiting `seconds` at
        most for the guard to say; None if it has not ended by then."""
        self.reader.join(seconds)
        return self.ending

    def close(self):
        """Ends the browser and waits until it, everything it started and its profile are gone."""
        with contextlib.suppress(OSError, ValueError):
            self.guard.stdin.close()
        self.guard.wait()


class Session:
    """A small client of the DevTools protocol over one page's socket."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.waiting = {}
        self.listeners = [self.leave, self.crash]
        # Whether a page that asks before it is left is left at once (see leave).
        self.leave_at_once = True
        self.reader = asyncio.ensure_future(self.read())
        # Set, with what happened, once the browser or its page can no longer answer.
        self.gone = self.reader.get_loop().create_future()

    def leave(self, message):
        """Answers the question a page asks before it is left (a game under way) by leaving, unless
        leave_at_once is off."""
        if message.get("method") == "Page.javascriptDialogOpening" and self.leave_at_once:
            if message["params"].get("type") == "beforeunload":
                asyncio.ensure_future(self.send("Page.handleJavaScriptDialog", accept=True))

    def crash(self, message):
        if message.get("method") == "Inspector.targetCrashed":
            self.end("the page crashed")

    def end(self, why):
        """Fails every question still waiting for its answer, and every later one, with `why`."""
        if not self.gone.done():
            self.gone.set_result(why)
        for future in self.waiting.values():
            if not future.done():
                future.set_exception(BrowserGone(why))
        self.waiting.clear()

    async def read(self):
        try:
            async for message in self.socket:
                data = json.loads(message)
                if "id" in data:
                    future = self.waiting.pop(data["id"], None)
                    if future and not future.done():
                        future.set_result(data)
                else:
                    for listener in self.listeners:
                        listener(data)
        except websockets.ConnectionClosed:
            pass
        finally:
            self.end(CONNECTION_CLOSED)

    async def send(self, method, **params):
        if self.gone.done():
            raise BrowserGone(self.gone.result())
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = future
        try:
            await self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        except websockets.ConnectionClosed:
            self.end(CONNECTION_CLOSED)
        answer = await asyncio.wait_for(future, 30)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page: " + json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")


@contextlib.asynccontextmanager
async def served_in_chromium(folder, ratio=1):
    """`folder` served and a headless Chromium with a session on its one page, for the block;
    gives (server, session). The browser, its profile and the server end with the block."""
    server = Server(folder)
    browser = None
    try:
        browser = Browser(ratio)
        socket = await websockets.connect(browser.page, max_size=64 * 1024 * 1024)
        try:
            yield server, Session(socket)
        finally:
            await socket.close()
    finally:
        if browser:
            browser.close()
        server.close()


async def open_page(session, url, ratio=1, width=PAGE_WIDTH, height=PAGE_HEIGHT, mobile=False):
    """Opens the page at `url` and waits until it has drawn its window."""
    await session.send(
        "Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio, mobile=mobile
    )
    await session.send("Inspector.enable")
    await session.send("Page.enable")
    await session.send("Runtime.enable")
    await session.send("Page.navigate", url=url)
    # The old document may still answer while the new one loads: ask until the page says so, for
    # READY_SECONDS at most.
    end = time.monotonic() + READY_SECONDS
    while time.monotonic() < end:
        with contextlib.suppress(RuntimeError):
            if await session.evaluate(
                "location.href === %s && document.documentElement?.dataset.ready === 'true'" % json.dumps(url)
            ):
                return
        await asyncio.sleep(0.025)
    raise RuntimeError("the page did not get ready")


class Runner:
    def __init__(self, session, out):
        self.session = session
        self.out = out
        self.names = None

    async def run_line(self, line):
        tokens = line.tokens
        if not tokens or tokens[0][0] == "#":
            return
        command = tokens[0]
        handlers = {
            "rand": self.rand,
            "click": self.click,
            "press": self.press,
            "tick": self.tick,
            "dump": self.dump,
            "shot": self.shot,
        }
        if command not in handlers:
            raise Refused(PARSE_ERROR, "unknown command " + quoted(command))
        await handlers[command](line)
        if await self.session.evaluate("quorbinDriver.ranDry()"):
            raise Refused(RANDOM_QUEUE_EMPTY, "random queue empty")

    async def rand(self, line):
        tokens = line.tokens
        if len(tokens) < 2:
            raise Refused(PARSE_ERROR, "rand needs at least one value")
        values = []
        for token, value in zip(tokens[1:], line.decimals[1:]):
            if value is None:
                raise Refused(PARSE_ERROR, quoted(token) + " is not a decimal number")
            one = single(value)
            if not value >= 0 or not one < 1.0:
                raise Refused(PARSE_ERROR, quoted(token) + " is not in [0, 1)")
            values.append(0.0 if one == 0 else one)
        await self.session.evaluate("quorbinDriver.rand(%s)" % json.dumps([repr(v) for v in values]).replace('"', ""))

    async def target(self, name):
        rect = await self.session.evaluate("quorbinDriver.rect(%s)" % json.dumps(name))
        if not rect:
            raise Refused(PARSE_ERROR, quoted(name) + " is not a control of the window")
        return rect

    async def on_page(self, x, y):
        """The point of the page, in CSS pixels, at pixel (x, y) of the window, wherever it lies."""
        left, top, width, height = await self.session.evaluate("quorbinDriver.box()")
        return left + x * width / WIDTH, top + y * height / HEIGHT

    async def mouse(self, button, x, y):
        await click_at(self.session, *await self.on_page(x, y), button)

    async def click(self, line):
        tokens = line.tokens
        if len(tokens) != 2:
            raise Refused(PARSE_ERROR, "click takes one control name")
        left, top, width, height = await self.target(tokens[1])
        await self.mouse("left", math.floor(left + width / 2), math.floor(top + height / 2))

    async def press(self, line):
        tokens = line.tokens
        if len(tokens) not in (3, 4):
            raise Refused(PARSE_ERROR, "press takes a control name, a pixel offset and an optional button")
        left, top, width, height = await self.target(tokens[1])
        px = whole_number(tokens[2], True)
        if px is None or abs(px) > 100000:
            raise Refused(PARSE_ERROR, quoted(tokens[2]) + " is not a whole number of pixels")
        button = "left"
        if len(tokens) == 4:
            if tokens[3] not in ("left", "right", "middle"):
                raise Refused(PARSE_ERROR, quoted(tokens[3]) + " is not left, right or middle")
            button = tokens[3]
        await self.mouse(button, left + px, math.floor(top + height / 2))

    async def tick(self, line):
        tokens = line.tokens
        if len(tokens) > 2:
            raise Refused(PARSE_ERROR, "tick takes at most one count")
        none = False
        if len(tokens) == 2:
            count = tokens[1]
            if not all("0" <= c <= "9" for c in count):
                raise Refused(PARSE_ERROR, quoted(count) + " is not a whole number >= 0")
            none = count.strip("0") == ""
        # Every tick after the first of a run writes what the first wrote: one run stands for all.
        if not none:
            await self.session.evaluate("quorbinDriver.tick()")

    async def dump(self, line):
        tokens = line.tokens
        if len(tokens) != 1:
            raise Refused(PARSE_ERROR, "dump takes nothing")
        state = await self.session.evaluate("quorbinDriver.stateLine()")
        try:
            self.out.write(state.encode("utf-8") + b"\n")
            self.out.flush()
        except OSError as error:
            raise Refused(
                STREAM_ERROR, "cannot write the state line to standard output (%s)" % os.strerror(error.errno)
            ) from None

    async def shot(self, line):
        tokens = line.tokens
        if len(tokens) != 2:
            raise Refused(PARSE_ERROR, "shot takes one file name")
        name = tokens[1].encode("utf-8", "surrogateescape")
        if b"\0" in name:
            raise Refused(PARSE_ERROR, "the file name %s holds a NUL byte" % quoted(tokens[1]))
        try:
            name.decode("utf-8")
        except UnicodeDecodeError:
            raise Refused(PARSE_ERROR, "the file name %s is not UTF-8" % quoted(tokens[1])) from None
        await self.session.evaluate("new Promise((done) => requestAnimationFrame(() => done(true)))")
        left, top, width, height = await self.session.evaluate("quorbinDriver.box()")
        shot = await self.session.send(
            "Page.captureScreenshot",
            format="png",
            clip={"x": left, "y": top, "width": width, "height": height, "scale": 1},
            captureBeyondViewport=False,
        )
        why = write_whole(name, base64.b64decode(shot["data"]))
        if why:
            raise Refused(WRITE_ERROR, "cannot write %s (%s)" % (quoted(tokens[1]), why))


def write_whole(name, data):
    """Writes `data` to the file `name`, every write and the close checked; the system's reason
    when that fails, else None. The picture goes to a new file in the same folder, which replaces
    `name` once it is whole, so a failure leaves `name` as it was. `name` may be /dev/null;
    anything else that is not a regular file is refused without being opened (a FIFO would block
    until someone reads it)."""
    try:
        status = os.stat(name)
    except FileNotFoundError:
        status = None
    except OSError as error:
        return os.strerror(error.errno)
    if status and stat.S_ISCHR(status.st_mode) and os.path.samestat(status, os.stat("/dev/null")):
        try:
            fd = os.open(name, os.O_WRONLY | os.O_NONBLOCK | os.O_CLOEXEC)
        except OSError as error:
            return os.strerror(error.errno)
        failure = write_and_close(fd, data)
        return os.strerror(failure) if failure else None
    if status and not stat.S_ISREG(status.st_mode):
        return "not a regular file"
    # A picture that may not be written is not replaced either, and the reason is the one met (a
    # read-only file system, no permission).
    if status and libc.access(name, os.W_OK) != 0:
        return os.strerror(ctypes.get_errno())
    # A link is followed to its file, which is replaced in its own folder.
    target = os.path.realpath(name) if status else name
    folder = os.path.dirname(target)
    for attempt in range(100):
        temporary = os.path.join(folder, b".quorbin-shot-%d-%d.tmp" % (os.getpid(), attempt))
        try:
            fd = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o666)
            break
        except FileExistsError:
            continue
        except OSError as error:
            return os.strerror(error.errno)
    else:
        return os.strerror(errno.EEXIST)
    if status:
        with contextlib.suppress(OSError):
            os.fchmod(fd, stat.S_IMODE(status.st_mode))  # the old picture's permissions
    failure = write_and_close(fd, data)
    if failure is None:
        try:
            os.rename(temporary, target)
        except OSError as error:
            failure = error.errno
    if failure is None:
        return None
    with contextlib.suppress(OSError):
        os.unlink(temporary)
    return os.strerror(failure)


def write_and_close(fd, data):
    """Writes all of `data` to `fd` and closes it; the errno of the first failure, else None (a
    file system may report a failed write only at the close)."""
    failure = None
    try:
        view = memoryview(data)
        while view:
            view = view[os.write(fd, view) :]
    except OSError as error:
        failure = error.errno
    try:
        os.close(fd)
    except OSError as error:
        failure = failure or error.errno
    return failure


async def click_at(session, x, y, button="left"):
    """A click of the mouse's `button` at point (x, y) of the page, in CSS pixels."""
    buttons = {"left": 1, "right": 2, "middle": 4}[button]
    for kind, held in (("mousePressed", buttons), ("mouseReleased", 0)):
        await session.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=held, clickCount=1)


class Line:
    """A script line as the script reader gives it: its tokens, and the value of each token that
    is a decimal number (None for one that is not)."""

    def __init__(self, tokens, decimals):
        self.tokens = tokens
        self.decimals = decimals


class ScriptLines:
    """The lines of the script on descriptor `fd`, read by quorbin-script-lines (`program`), the
    desktop driver's own script reader, which writes one JSON line for each (scriptlines.cpp).
    `limit`, when given, is the longest line in bytes."""

    def __init__(self, program, fd, limit=None):
        command = [program] + ([str(limit)] if limit is not None else [])
        # It ends with the driver, however the driver ends: it might wait for input forever.
        self.process = subprocess.Popen(
            command,
            stdin=fd,
            stdout=subprocess.PIPE,
            preexec_fn=lambda: libc.prctl(PR_SET_PDEATHSIG, int(signal.SIGKILL)),
        )

    def next(self):
        """The next Line, or None at the end; Refused for a line too long or a failed read."""
        record = self.process.stdout.readline()
        if not record.endswith(b"\n"):
            status = self.process.wait()
            raise Refused(STREAM_ERROR, "cannot read standard input (its reader ended with status %d)" % status)
        # A token's bytes that are not UTF-8 come through as they are, as the desktop driver keeps them.
        record = json.loads(record.decode("utf-8", "surrogateescape"))
        if "tokens" in record:
            return Line(record["tokens"], [None if d is None else float(d) for d in record["decimals"]])
        if "refused" in record:
            raise Refused(PARSE_ERROR if record["refused"] == "too long" else STREAM_ERROR, record["why"])
        return None

    def next_soon(self):
        """A future of what next gives, read in a thread of its own: (Line or None, None), or
        (None, the Refused that next raised)."""
        loop = asyncio.get_running_loop()
        future = loop.create_future()

        def read():
            try:
                outcome = self.next(), None
            except Refused as refusal:
                outcome = None, refusal
            with contextlib.suppress(RuntimeError):  # the loop has closed meanwhile
                loop.call_soon_threadsafe(lambda: future.done() or future.set_result(outcome))

        threading.Thread(target=read, daemon=True).start()
        return future

    def close(self):
        """Ends the reader, which may still be reading a script that is not played to its end: a
        read of its lines still under way in another thread then meets their end."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdout.close()


async def play(folder, reader, out, ratio, url=None):
    """Plays the script on the page in `folder`, served here, or on the page at `url`, served by
    another server."""
    server = None if url else Server(folder)
    browser = None
    try:
        try:
            browser = Browser(ratio)
            socket = await websockets.connect(browser.page, max_size=64 * 1024 * 1024)
            session = Session(socket)
            await open_page(session, (url or server.url) + "index.html?driver", ratio)
        except BrowserGone as gone:
            out.flush()
            sys.stderr.write("quorbin-web-drive: the window could not be shown (%s)\n" % what_ended(browser, gone))
            return 1
        except Exception as error:  # any failure to bring up the page is the window not shown
            out.flush()
            sys.stderr.write("quorbin-web-drive: the window could not be shown (%s)\n" % error)
            return 1
        runner = Runner(session, out)
        number = 0
        while True:
            number += 1
            try:
                # The next line is awaited in a thread, so that a browser that ends meanwhile ends
                # the driver at once.
                line = reader.next_soon()
                await asyncio.wait([line, session.gone], return_when=asyncio.FIRST_COMPLETED)
                if not line.done():
                    with contextlib.suppress(OSError):
                        out.flush()
                    sys.stderr.write("quorbin-web-drive: %s\n" % what_ended(browser, session.gone.result()))
                    return 1
                script_line, refusal = line.result()
                if refusal:
                    raise refusal
                if script_line is None:
                    break
                await runner.run_line(script_line)
            except Refused as refusal:
                with contextlib.suppress(OSError):
                    out.flush()
                sys.stderr.write("line %d: %s\n" % (number, refusal))
                return refusal.status
            except BrowserGone as gone:
                with contextlib.suppress(OSError):
                    out.flush()
                sys.stderr.write("line %d: %s\n" % (number, what_ended(browser, gone)))
                return 1
        await socket.close()
        return FINISHED
    finally:
        reader.close()  # a read under way in its thread ends with it
        if browser:
            browser.close()
        if server:
            server.close()


def what_ended(browser, why):
    """What a message says of a browser that no longer answers for `why`: how it ended, when it
    has (its guard says so at once once its socket has closed), else `why`."""
    ending = browser.ended(5 if str(why) == CONNECTION_CLOSED else 0) if browser else None
    return "chromium ended: " + explained(ending) if ending else str(why)


def explained(ending):
    """How the browser ended, as its guard says ("killed by SIGKILL"), with the limit that a
    SIGXFSZ met."""
    if ending == "killed by SIGXFSZ":
        limit = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
        if limit != resource.RLIM_INFINITY:
            return ending + ", past the file size limit of %d bytes" % limit
    return ending


def main(folder, script_lines, script_fd=0):
    """Plays the script read from `script_fd` by `script_lines` (quorbin-script-lines) on the page
    in `folder`; returns the exit status."""
    # A signal ends the browser and the server as a normal exit does.
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, lambda number, frame: sys.exit(128 + number))
    # A closed standard stream would lend its number to a file of the browser's or the server's.
    for fd, name in ((2, "error"), (0, "input"), (1, "output")):
        try:
            os.fstat(fd)
        except OSError as error:
            if error.errno != errno.EBADF:
                raise
            if fd != 2:
                sys.stderr.write("quorbin-web-drive: standard %s is closed\n" % name)
            return STREAM_ERROR
    ratio = web_ratio(os.environ.get("QUORBIN_WEB_RATIO", ""))
    if ratio is None:
        sys.stderr.write(
            "quorbin-web-drive: QUORBIN_WEB_RATIO must be a number from %g to %g, not %s\n"
            % (MIN_RATIO, MAX_RATIO, quoted(os.environ["QUORBIN_WEB_RATIO"]))
        )
        return 1
    # QUORBIN_WEB_URL plays the page that another server serves at that folder's address instead.
    url = os.environ.get("QUORBIN_WEB_URL", "")
    if url and not re.fullmatch(r"https?://[^\s?#]+/", url):
        sys.stderr.write(
            "quorbin-web-drive: QUORBIN_WEB_URL must be an http or https address ending in /, not %s\n" % quoted(url)
        )
        return 1
    try:
        reader = ScriptLines(script_lines, script_fd)
    except OSError as error:
        sys.stderr.write("quorbin-web-drive: cannot start the script reader (%s)\n" % os.strerror(error.errno))
        return 1
    try:
        return asyncio.run(play(folder, reader, sys.stdout.buffer, ratio, url or None))
    finally:
        reader.close()


def web_ratio(text):
    """The device pixel ratio that QUORBIN_WEB_RATIO names: 1 for none, else a plain decimal
    number from MIN_RATIO to MAX_RATIO; None for anything else."""
    if text == "":
        return 1
    if not re.fullmatch(r"(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)", text, re.ASCII):
        return None
    value = float(text)
    return value if MIN_RATIO <= value <= MAX_RATIO else None


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
