"""Lighthouse's audit of the web edition, as a phone gets it: the page served by
tools/webserve.py (as `make web-run` serves it) on a free port of 127.0.0.1, audited with the
mobile preset (a 412 x 823 screen at ratio 1.75, 150 ms round trips, 1.6 Mbit/s, the CPU 4 times
slower, simulated) in Debian's chromium. Prints the four categories' scores against their goals
(performance 95 at least, the other three 100) and every audit that scores below 0.9; fails when
a goal is not met.

Usage: lighthouse_bench.py TOOLS_DIR WEB_DIR LIGHTHOUSE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, sys.argv[1])
import webserve  # noqa: E402

WEB_DIR, LIGHTHOUSE = sys.argv[2], sys.argv[3]
GOALS = {"performance": 95, "accessibility": 100, "best-practices": 100, "seo": 100}


def main():
    cli = os.path.join(LIGHTHOUSE, "node_modules", "lighthouse", "cli", "index.js")
    server = webserve.Server(WEB_DIR)
    try:
        with tempfile.TemporaryDirectory(prefix="quorbin-lighthouse-") as scratch:
            report = os.path.join(scratch, "report.json")
            flags = "--headless=new --no-first-run --user-data-dir=%s" % os.path.join(scratch, "profile")
            if os.geteuid() == 0:
                flags += " --no-sandbox"
            run = subprocess.run(
                [
                    "/usr/bin/node",
                    cli,
                    server.url + "index.html",
                    "--output=json",
                    "--output-path=" + report,
                    "--only-categories=" + ",".join(GOALS),
                    "--chrome-flags=" + flags,
                    "--quiet",
                ],
                env={**os.environ, "CHROME_PATH": "/usr/bin/chromium", "TMPDIR": scratch},
                stdin=subprocess.DEVNULL,
                capture_output=True,
                text=True,
                timeout=240,
            )
            if run.returncode != 0 or not os.path.exists(report):
                sys.stderr.write("lighthouse failed (status %d): %s\n" % (run.returncode, run.stderr[-800:]))
                return 1
            with open(report, encoding="utf-8") as f:
                result = json.load(f)
    finally:
        server.close()

    if result.get("runtimeError"):
        sys.stderr.write("lighthouse: %s\n" % result["runtimeError"])
        return 1
    print("\nLighthouse %s, mobile preset, on the page served by webserve.py\n" % result["lighthouseVersion"])
    print("| category          | score | goal | met |")
    print("|-------------------|-------|------|-----|")
    met = True
    for name, goal in GOALS.items():
        score = result["categories"][name]["score"]
        value = round(score * 100) if score is not None else -1
        met = met and value >= goal
        print("| %-17s | %5d | %4d | %-3s |" % (name, value, goal, "yes" if value >= goal else "no"))
    print("\n| metric                   | value      |")
    print("|--------------------------|------------|")
    for metric in (
        "first-contentful-paint",
        "largest-contentful-paint",
        "speed-index",
        "total-blocking-time",
        "cumulative-layout-shift",
        "interactive",
    ):
        print("| %-24s | %-10s |" % (metric, result["audits"][metric].get("displayValue", "")))
    low = [a for a in result["audits"].values() if a.get("score") is not None and a["score"] < 0.9]
    print("\nAudits below 0.9: %s" % ("none" if not low else ""))
    for audit in sorted(low, key=lambda a: a["id"]):
        print("- %s (%.2f): %s %s" % (audit["id"], audit["score"], audit["title"], audit.get("displayValue", "")))
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
