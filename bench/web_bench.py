"""The web edition's figures in one headless Chromium, side by side with the plainest page a
player could open instead: one label in a 776 x 374 box. Both pages are served by
tools/webserve.py, as `make web-run` serves them (the game's files as their brotli copies).

- First frame: the paint timing of each page's first contentful paint, from a fresh navigation
  with the browser's cache off, alternating the two pages; medians of RUNS runs.
  Beside it, for the game alone, the time until the page is ready (its controls in the tree, its
  icon and hand pointer in place), which follows the first frame.
- The same on a slow phone: the CPU 4 times slower, 150 ms of latency on each request, 1.6 Mbit/s
  down and 750 kbit/s up, a 412 x 823 screen at ratio 1.75; medians of PHONE_RUNS runs. There
  the game's first paint and its ready each go against the plain page's first paint.
- The floor of the slow phone: what its link allows the game's page at best, one latency and the
  HTML's bytes on the wire, then one more latency and the bytes on the wire of what the ready
  frame needs (the core, the script, the fonts), which share the link; the ready beside it.
- Clicks: the main thread's time for each click (every task from the press on, until the page is
  idle again), from Chromium's trace, on the desktop against a click on the plain page that changes
  its label's text; and on the slow phone the longest task while clicking, ENTRA and the throw
  among the clicks. The clicks timed, after ENTRA and a throw: a die marked and let go, DADI and
  NUMERI in turn; CLICK_ROUNDS rounds of CLICKS clicks, each round of the game followed by one of
  the plain page; medians.
- Bytes: every file the page loads, each compressed with brotli (quality 11) and with gzip -9,
  and what went over the wire for the whole page (headers included) on the slow phone.

Usage: web_bench.py TOOLS_DIR WEB_DIR [RUNS [PHONE_RUNS [CLICK_ROUNDS]]]
"""

import asyncio
import contextlib
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import urllib.parse

import brotli

sys.path.insert(0, sys.argv[1])
import webdrive  # noqa: E402

WEB_DIR = sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 30
PHONE_RUNS = int(sys.argv[4]) if len(sys.argv) > 4 else 12
CLICK_ROUNDS = int(sys.argv[5]) if len(sys.argv) > 5 else 5
CLICKS = 12
# The slow phone: Lighthouse's mobile figures.
PHONE = {
    "latency": 150,
    "download": 1.6e6 / 8,
    "upload": 750e3 / 8,
    "cpu": 4,
    "width": 412,
    "height": 823,
    "ratio": 1.75,
}

BASELINE = """<!doctype html>
<html lang="it"><head><meta charset="utf-8"><title>baseline</title></head>
<body style="margin:0"><div style="width:776px;height:374px">PUNTI PER VINCERE</div></body></html>
"""

# The plain page whose label a click changes.
LABEL = """<!doctype html>
<html lang="it"><head><meta charset="utf-8"><title>label</title></head>
<body style="margin:0"><div id="label" style="width:776px;height:374px">PUNTI PER VINCERE</div>
<script>
const label = document.getElementById('label');
label.addEventListener('click', () => {
  label.textContent = label.textContent === 'PUNTI PER VINCERE' ? 'FORZA AVVERSARIO' : 'PUNTI PER VINCERE';
});
</script></body></html>
"""

# The game's clicks, by the controls' names: first into a game and a throw, then those measured.
INTO_GAME = ["Command3(0)", "Command1"]
MEASURED = ["Pict(0)", "Pict(0)", "Option2(1)", "Option2(0)"]
# Where a control's centre lies on the page, in CSS pixels.
CENTRE = """(() => {
  const start = JSON.parse(document.getElementById('start').textContent);
  const entry = start.table.find((e) => e.name === %s);
  const m = start.model[entry.n];
  const r = document.getElementById('window').getBoundingClientRect();
  return [r.left + ((m.at[0] + m.rect[2] / 2) * r.width) / 776, r.top + ((m.at[1] + m.rect[3] / 2) * r.height) / 374];
})()"""
TRACED = ["toplevel", "disabled-by-default-devtools.timeline"]


# The value of a page expression once it has one, asked every 10 ms.
ONCE_THERE = """new Promise((done) => {
  const look = () => { const value = (%s); if (value) done(value); else setTimeout(look, 10); };
  look();
})"""
FIRST_PAINT = ONCE_THERE % "performance.getEntriesByName('first-contentful-paint')[0]?.startTime"
READY = ONCE_THERE % "window.benchReady"

# Run in every document before its own scripts: notes the time the page says it is ready.
WATCH_READY = """new MutationObserver((changes, observer) => {
  if (document.documentElement.dataset.ready) { window.benchReady = performance.now(); observer.disconnect(); }
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });"""


async def first_frame(session, url, ready=False):
    await session.send("Page.navigate", url=url)
    for _ in range(400):
        try:
            if await session.evaluate("location.href === %r && document.readyState === 'complete'" % url):
                break
        except RuntimeError:
            pass
        await asyncio.sleep(0.01)
    paint = await session.evaluate(FIRST_PAINT)
    return paint, (await session.evaluate(READY) if ready else None)


async def measure(session, server, runs, wire):
    """Medians of `runs` pairs of loads, the first pair left out (it warms up the browser): the
    game's first paint, the plain page's and the game's ready; and the game's files of the first
    load. `wire` gathers the bytes each request took on the wire."""
    game, plain, ready = [], [], []
    files = []
    for run in range(runs + 1):
        wire.clear()
        g, r = await first_frame(session, server.url + "game/index.html", ready=True)
        game_wire = dict(wire)
        p, _ = await first_frame(session, server.url + "baseline/index.html")
        if run:
            game.append(g)
            plain.append(p)
            ready.append(r)
        else:
            files = sorted(set(u for u in game_wire.values() if "/game/" in u))
            on_wire = sum(key[0] for key, url in game_wire.items() if "/game/" in url)
            html = sum(key[0] for key, url in game_wire.items() if url.endswith("/game/index.html"))
            # What the ready frame needs: all but the page itself and the manifest, which no
            # frame waits for.
            needed = sum(
                key[0]
                for key, url in game_wire.items()
                if "/game/" in url and not url.endswith(("/game/index.html", ".webmanifest"))
            )
    floor = (html, needed)
    return statistics.median(game), statistics.median(plain), statistics.median(ready), files, on_wire, floor


async def traced(session, act):
    """The durations in ms of the tasks of the page's main thread while `act` runs."""
    events, complete = [], asyncio.get_running_loop().create_future()

    def gather(m):
        if m.get("method") == "Tracing.dataCollected":
            events.extend(m["params"]["value"])
        elif m.get("method") == "Tracing.tracingComplete" and not complete.done():
            complete.set_result(None)

    session.listeners.append(gather)
    try:
        await session.send("Tracing.start", traceConfig={"includedCategories": TRACED}, transferMode="ReportEvents")
        await act()
        await session.send("Tracing.end")
        await asyncio.wait_for(complete, 60)
    finally:
        session.listeners.remove(gather)
    main = {
        (e["pid"], e["tid"])
        for e in events
        if e.get("ph") == "M" and e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"
    }
    tasks = [e for e in events if e.get("ph") == "X" and (e["pid"], e["tid"]) in main]
    name = "RunTask" if any(e["name"] == "RunTask" for e in tasks) else "ThreadControllerImpl::RunTask"
    return [e["dur"] / 1000 for e in tasks if e["name"] == name]


async def click(session, x, y):
    await webdrive.click_at(session, x, y)
    # Until the page is idle again: two frames and a moment.
    await session.evaluate(
        "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 20))))"
    )


async def game_clicks(session, server, screen):
    """The tasks of CLICKS clicks on the game, opened anew on `screen` (width, height, ratio,
    mobile), ready, in a game after a throw; and those of ENTRA and the throw."""
    width, height, ratio, mobile = screen
    await webdrive.open_page(session, server.url + "game/index.html", ratio, width, height, mobile)
    centre = {}
    for name in INTO_GAME + MEASURED:
        centre[name] = await session.evaluate(CENTRE % repr(name).replace("'", '"'))

    async def into():
        for name in INTO_GAME:
            await click(session, *centre[name])

    async def act():
        for k in range(CLICKS):
            await click(session, *centre[MEASURED[k % len(MEASURED)]])

    entered = await traced(session, into)
    return await traced(session, act), entered


async def label_clicks(session, server):
    """The tasks of CLICKS clicks on the plain page's label, each changing its text."""
    await session.send("Page.navigate", url=server.url + "label/index.html")
    for _ in range(400):
        with contextlib.suppress(RuntimeError):
            if await session.evaluate("!!document.getElementById('label') && document.readyState === 'complete'"):
                break
        await asyncio.sleep(0.01)

    async def act():
        for _ in range(CLICKS):
            await click(session, 100, 100)

    return await traced(session, act)


async def clicks(session, server, screen):
    """Medians over CLICK_ROUNDS interleaved rounds: the main thread's ms per click on the game
    and on the plain page, and the longest task of the game's clicks, ENTRA and the throw too."""
    game, plain, longest = [], [], []
    for _ in range(CLICK_ROUNDS):
        g, entered = await game_clicks(session, server, screen)
        p = await label_clicks(session, server)
        game.append(sum(g) / CLICKS)
        plain.append(sum(p) / CLICKS)
        longest.append(max(g + entered))
    return statistics.median(game), statistics.median(plain), statistics.median(longest)


def row(figure, game, plain, goal):
    ratio = game / plain
    return "| %-36s | %10.1f | %10.1f | %8.2f x | <= %.1f x | %-3s |" % (
        figure,
        game,
        plain,
        ratio,
        goal,
        "yes" if ratio <= goal else "no",
    )


async def main():
    folder = tempfile.mkdtemp(prefix="quorbin-bench-")
    try:
        shutil.copytree(WEB_DIR, os.path.join(folder, "game"))
        os.makedirs(os.path.join(folder, "baseline"))
        with open(os.path.join(folder, "baseline", "index.html"), "w") as f:
            f.write(BASELINE)
        os.makedirs(os.path.join(folder, "label"))
        with open(os.path.join(folder, "label", "index.html"), "w") as f:
            f.write(LABEL)
        async with webdrive.served_in_chromium(folder) as (server, session):
            requests, wire = {}, {}

            def note(m):
                method, params = m.get("method"), m.get("params", {})
                if method == "Network.requestWillBeSent":
                    requests[params["requestId"]] = params["request"]["url"]
                elif method == "Network.loadingFinished" and params["requestId"] in requests:
                    wire[(params["encodedDataLength"], params["requestId"])] = requests[params["requestId"]]

            session.listeners.append(note)
            await session.send("Network.enable")
            await session.send("Network.setCacheDisabled", cacheDisabled=True)
            await session.send("Page.enable")
            await session.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_READY)
            await session.send(
                "Emulation.setDeviceMetricsOverride", width=776, height=374, deviceScaleFactor=1, mobile=False
            )
            desk = await measure(session, server, RUNS, wire)
            await session.send("Network.setCacheDisabled", cacheDisabled=False)
            desk_clicks = await clicks(session, server, (776, 374, 1, False))
            await session.send("Network.setCacheDisabled", cacheDisabled=True)
            await session.send(
                "Emulation.setDeviceMetricsOverride",
                width=PHONE["width"],
                height=PHONE["height"],
                deviceScaleFactor=PHONE["ratio"],
                mobile=True,
            )
            await session.send("Emulation.setCPUThrottlingRate", rate=PHONE["cpu"])
            await session.send(
                "Network.emulateNetworkConditions",
                offline=False,
                latency=PHONE["latency"],
                downloadThroughput=PHONE["download"],
                uploadThroughput=PHONE["upload"],
            )
            phone = await measure(session, server, PHONE_RUNS, wire)
            await session.send("Network.setCacheDisabled", cacheDisabled=False)
            await session.send(
                "Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1
            )
            phone_clicks = await clicks(session, server, (PHONE["width"], PHONE["height"], PHONE["ratio"], True))

        raw = br = gz = 0
        rows = []
        for url in desk[3]:
            path = os.path.join(folder, urllib.parse.urlparse(url).path.lstrip("/"))
            with open(path, "rb") as f:
                data = f.read()
            b = len(brotli.compress(data, quality=11))
            g = len(gzip.compress(data, 9))
            raw, br, gz = raw + len(data), br + b, gz + g
            rows.append(
                "| %-36s | %9d | %9d | %9d |" % (os.path.relpath(path, os.path.join(folder, "game")), len(data), b, g)
            )
        print(
            "QUORBIN on the web against a plain page with one label; medians of %d runs, and of %d on the"
            " slow phone (CPU 4 x, %d ms, %.1f Mbit/s)\n"
            % (RUNS, PHONE_RUNS, PHONE["latency"], PHONE["download"] * 8 / 1e6)
        )
        print("| figure                               |       game |   baseline |   compared |    goal | met |")
        print("|--------------------------------------|------------|------------|------------|---------|-----|")
        print(row("first contentful paint (ms)", desk[0], desk[1], 1.5))
        print("| page ready (ms)                      | %10.1f |          - |          - |       - |  -  |" % desk[2])
        print(row("slow phone: first paint (ms)", phone[0], phone[1], 1.2))
        print(row("slow phone: ready (ms)", phone[2], phone[1], 2.3))
        html, needed = phone[5]
        floor = 2 * PHONE["latency"] + (html + needed) * 1000 / PHONE["download"]
        print("| slow phone: ready's floor (ms)       | %10.1f |          - |          - |       - |  -  |" % floor)
        print(
            "|   of it: HTML, what ready needs (KB) | %10.1f | %10.1f |          - |       - |  -  |"
            % (html / 1000, needed / 1000)
        )
        print(row("slow phone: ready against its floor", phone[2], floor, 1.1))
        print(row("main thread per click (ms)", desk_clicks[0], desk_clicks[1], 1.3))
        print(
            "| slow phone: longest task, clicks (ms)| %10.1f |          - |          - | <= 50   | %-3s |"
            % (phone_clicks[2], "yes" if phone_clicks[2] <= 50 else "no")
        )
        print(
            "| slow phone: bytes on the wire (KB)   | %10.1f |          - |          - | <= 250  | %-3s |"
            % (phone[4] / 1000, "yes" if phone[4] <= 250000 else "no")
        )
        print(
            "| bytes loaded, brotli (KB)            | %10.1f |          - |          - | <= 250  | %-3s |"
            % (br / 1000, "yes" if br <= 250000 else "no")
        )
        print(
            "| bytes loaded, gzip -9 (KB)           | %10.1f |          - |          - | <= 250  | %-3s |"
            % (gz / 1000, "yes" if gz <= 250000 else "no")
        )
        print("\n| file                                 |     bytes |    brotli |      gzip |")
        print("|--------------------------------------|-----------|-----------|-----------|")
        print("\n".join(rows))
        print("| %-36s | %9d | %9d | %9d |" % ("all", raw, br, gz))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


asyncio.run(main())
