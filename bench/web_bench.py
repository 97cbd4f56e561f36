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
- Bytes: every file the page loads, each compressed with brotli (quality 11) and with gzip -9,
  and what went over the wire for the whole page (headers included) on the slow phone.

Usage: web_bench.py TOOLS_DIR WEB_DIR [RUNS [PHONE_RUNS]]
"""

import asyncio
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
    return statistics.median(game), statistics.median(plain), statistics.median(ready), files, on_wire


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
        print(row("slow phone: first paint (ms)", phone[0], phone[1], 2.0))
        print(row("slow phone: ready (ms)", phone[2], phone[1], 3.0))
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
