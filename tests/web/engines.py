"""The page in Firefox ESR and in WebKitGTK, each behind the same few calls: open an address,
evaluate an expression, click, press a key, zoom; and every console message the page gave.

- Firefox: Debian's firefox-esr, headless, driven over WebDriver BiDi by puppeteer-core
  (tests/web/firefox-bridge.mjs, from the node_modules that setup/install-pinned.sh fills).
- WebKit: Debian's WebKitWebDriver and MiniBrowser, on an X server of their own (Xvfb), over
  plain WebDriver HTTP; it gives nothing of the page's console. Keys and
  the browser's zoom (Ctrl++, 20 % a step) go to its window as an X server's real key events
  (xdotool), so that the page gets them as a player's keyboard gives them.
"""

import contextlib
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class Firefox:
    name = "firefox"
    zoom_step = None  # zoom is asked for as a device pixel ratio of the page's view

    def __init__(self, node_modules, width, height):
        self.console = []
        bridge = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox-bridge.mjs")
        self.home = tempfile.mkdtemp(prefix="quorbin-firefox-")
        self.process = subprocess.Popen(
            ["node", bridge, node_modules, str(width), str(height)],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            start_new_session=True,
            env={**os.environ, "HOME": self.home, "MOZ_HEADLESS": "1"},
        )
        self.answers = {}
        self.arrived = threading.Condition()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        self.next_id = 0

    def read(self):
        for raw in self.process.stdout:
            message = json.loads(raw)
            with self.arrived:
                if "console" in message:
                    self.console.append(message["console"])
                else:
                    self.answers[message["id"]] = message
                self.arrived.notify_all()
        with self.arrived:
            self.answers[None] = {"error": "the bridge to Firefox ended"}
            self.arrived.notify_all()

    def call(self, op, **args):
        self.next_id += 1
        key = self.next_id
        self.process.stdin.write((json.dumps({"id": key, "op": op, **args}) + "\n").encode())
        self.process.stdin.flush()
        end = time.monotonic() + 60
        with self.arrived:
            while key not in self.answers and None not in self.answers:
                if not self.arrived.wait(end - time.monotonic()):
                    raise RuntimeError("Firefox did not answer %s" % op)
            answer = self.answers.pop(key, None) or self.answers[None]
        if "error" in answer:
            raise RuntimeError("%s: %s" % (op, answer["error"]))
        return answer["value"]

    def goto(self, url):
        self.call("goto", url=url)

    def evaluate(self, expression):
        return self.call("eval", expression=expression)

    def click(self, x, y, button="left"):
        self.call("click", x=x, y=y, button=button)

    def key(self, key, shift=False):
        self.call("key", key=key, shift=shift)

    def zoom(self, ratio):
        self.call("viewport", ratio=ratio)

    def close(self):
        with contextlib.suppress(OSError, RuntimeError):
            self.process.stdin.write(b'{"op": "quit"}\n')
            self.process.stdin.close()
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class WebKit:
    name = "webkit"
    zoom_step = 1.2

    def __init__(self, width, height):
        self.console = None  # the page's console is not to be had from MiniBrowser under automation
        self.work = tempfile.mkdtemp(prefix="quorbin-webkit-")
        self.processes = []
        try:
            self.start(width, height)
        except BaseException:
            self.close()
            raise

    def start(self, width, height):
        # An X server of its own, and a session bus, so that nothing of the desktop's is reached.
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,),
            stderr=subprocess.DEVNULL,
            start_new_session=True,
        )
        self.processes.append(xvfb)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {
            **os.environ,
            "DISPLAY": ":" + number,
            "XDG_RUNTIME_DIR": runtime,
            "HOME": self.work,
            "GTK_A11Y": "none",
            "NO_AT_BRIDGE": "1",
        }
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            start_new_session=True,
            env=self.env,
        )
        self.processes.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        self.log = open(os.path.join(self.work, "browser.log"), "w+b")
        driver = subprocess.Popen(
            ["/usr/bin/WebKitWebDriver", "--port=%d" % port],
            stdout=self.log,
            stderr=subprocess.STDOUT,
            start_new_session=True,
            env=self.env,
        )
        self.processes.append(driver)
        self.base = "http://127.0.0.1:%d" % port
        for _ in range(400):
            try:
                self.call("GET", "/status")
                break
            except OSError:
                time.sleep(0.025)
        options = {"binary": MINIBROWSER, "args": ["--automation"]}
        self.session = self.call(
            "POST", "/session", {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options}}}
        )["sessionId"]
        self.call("POST", self.path("/window/rect"), {"width": width, "height": height})
        self.window = None

    def path(self, tail):
        return "/session/%s%s" % (self.session, tail)

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(
            self.base + path, data=data, method=method, headers={"Content-Type": "application/json"}
        )
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError("%s %s: %s" % (method, path, error.read().decode("utf-8", "replace"))) from None

    def goto(self, url):
        # Leaving a game in progress asks first: the checks leave.
        try:
            self.call("POST", self.path("/url"), {"url": url})
        except RuntimeError as error:
            if "alert" not in str(error):
                raise
            self.call("POST", self.path("/alert/accept"), {})
            self.call("POST", self.path("/url"), {"url": url})

    def evaluate(self, expression):
        # The value comes back as JSON text made by the page: WebKitWebDriver's own reading of a
        # result now and then fails ("Could not parse script result") under load.
        script = "return JSON.stringify((%s) ?? null);" % expression
        return json.loads(self.call("POST", self.path("/execute/sync"), {"script": script, "args": []}))

    def click(self, x, y, button="left"):
        if button != "left":
            # WebKitWebDriver's other buttons leave MiniBrowser's own menu open: the X server's
            # real button, at the point of the screen where the page lies.
            left, top = self.origin()
            subprocess.run(
                [
                    "xdotool",
                    "mousemove",
                    str(int(x) + left),
                    str(int(y) + top),
                    "click",
                    {"middle": "2", "right": "3"}[button],
                ],
                env=self.env,
                check=True,
            )
            return
        number = 0
        pointer = [
            {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": number},
            {"type": "pointerUp", "button": number},
        ]
        self.call(
            "POST",
            self.path("/actions"),
            {
                "actions": [
                    {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": pointer}
                ]
            },
        )

    def origin(self):
        """Where the page's top left corner lies on the screen, from a pointer event."""
        if getattr(self, "screen_origin", None) is None:
            self.evaluate(
                "(window.seen = null, addEventListener('pointermove', (e) => {"
                " window.seen = [e.screenX - e.clientX, e.screenY - e.clientY]; }, { once: true }), true)"
            )
            move = [{"type": "pointerMove", "x": 5, "y": 5, "origin": "viewport"}]
            self.call(
                "POST",
                self.path("/actions"),
                {
                    "actions": [
                        {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": move}
                    ]
                },
            )
            self.screen_origin = self.evaluate("window.seen")
        return self.screen_origin

    def xkey(self, keys):
        if self.window is None:
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser"],
                capture_output=True,
                text=True,
                env=self.env,
                check=True,
            )
            self.window = found.stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window, "key", keys], env=self.env, check=True)

    def key(self, key, shift=False):
        names = {"Tab": "Tab", " ": "space", "Enter": "Return", "ArrowDown": "Down", "ArrowUp": "Up"}
        self.xkey(("shift+" if shift else "") + names[key])

    def zoom(self, steps):
        for _ in range(steps):
            self.xkey("ctrl+plus")

    def close(self):
        with contextlib.suppress(Exception):
            if getattr(self, "session", None):
                self.call("DELETE", self.path(""))
        for process in reversed(self.processes):
            if process.poll() is None:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)
