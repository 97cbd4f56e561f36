"""The web edition's figures in one headless Chromium, side by side with the plainest page a
player could open instead: one label in a 776 x 374 box.

- First frame: the paint timing of each page's first contentful paint, from a fresh navigation
  with the browser's cache off, alternating the two pages; medians of RUNS runs.
  Beside it, for the game alone, the time until the page is ready (its controls in the tree, its
  icon and hand pointer in place), which follows the first frame; no goal.
- Bytes: every file the page loads, each compressed with brotli (quality 11) and with gzip -9,
  as a server that compresses would send them.

Usage: web_bench.py TOOLS_DIR WEB_DIR [RUNS]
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


async def main():
    folder = tempfile.mkdtemp(prefix="quorbin-bench-")
    try:
        shutil.copytree(WEB_DIR, os.path.join(folder, "game"))
        os.makedirs(os.path.join(folder, "baseline"))
        with open(os.path.join(folder, "baseline", "index.html"), "w") as f:
            f.write(BASELINE)
        async with webdrive.served_in_chromium(folder) as (server, session):
            loaded = []
            session.listeners.append(
                lambda m: m.get("method") == "Network.responseReceived"
                and loaded.append(m["params"]["response"]["url"])
            )
            await session.send("Network.enable")
            await session.send("Network.setCacheDisabled", cacheDisabled=True)
            await session.send("Page.enable")
            await session.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_READY)
            await session.send(
                "Emulation.setDeviceMetricsOverride", width=776, height=374, deviceScaleFactor=1, mobile=False
            )
            game, plain, ready = [], [], []
            for run in range(RUNS + 1):
                loaded.clear()
                g, r = await first_frame(session, server.url + "game/index.html", ready=True)
                p, _ = await first_frame(session, server.url + "baseline/index.html")
                if run:  # the first pair warms up the browser
                    game.append(g)
                    plain.append(p)
                    ready.append(r)
                else:
                    files = sorted(set(u for u in loaded if "/game/" in u))

        raw = br = gz = 0
        rows = []
        for url in files:
            path = os.path.join(folder, urllib.parse.urlparse(url).path.lstrip("/"))
            with open(path, "rb") as f:
                data = f.read()
            b = len(brotli.compress(data, quality=11))
            g = len(gzip.compress(data, 9))
            raw, br, gz = raw + len(data), br + b, gz + g
            rows.append("| %-36s | %9d | %9d | %9d |" % (os.path.basename(path), len(data), b, g))
        game_ms, plain_ms = statistics.median(game), statistics.median(plain)
        print("QUORBIN on the web against a plain page with one label; medians of %d runs\n" % RUNS)
        print("| figure                               |       game |   baseline |   compared |    goal | met |")
        print("|--------------------------------------|------------|------------|------------|---------|-----|")
        ratio = game_ms / plain_ms
        print(
            "| first contentful paint (ms)          | %10.1f | %10.1f | %8.2f x | <= 1.5 x | %-3s |"
            % (game_ms, plain_ms, ratio, "yes" if ratio <= 1.5 else "no")
        )
        print(
            "| page ready (ms)                      | %10.1f |          - |          - |       - |  -  |"
            % statistics.median(ready)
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
