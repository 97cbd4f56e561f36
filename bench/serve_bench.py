"""A burst of page loads against the web edition's server: CLIENTS connections to / opened at
once, each asking for the page (Accept-Encoding: br, gzip) and reading its whole answer, ROUNDS
times after one round to warm up. tools/webserve.py, as `make web-run` runs it (its log to
/dev/null), and beside it Debian's nginx with docs/nginx.conf, unprivileged as Web.Nginx runs it
(left out, and said so, where it is not installed). Each connection's time runs from its connect
to the last byte of its answer; one that has no whole answer in TIMEOUT seconds counts as not
answered.

Goal: webserve.py answers every connection of every round within 1 s. A goal not met exits 1.

Usage: serve_bench.py TOOLS_DIR WEB_DIR [ROUNDS [CLIENTS]]
"""

import errno
import os
import resource
import selectors
import socket
import statistics
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import nginx_test  # noqa: E402
import serving  # noqa: E402

TOOLS_DIR, WEB_DIR = sys.argv[1:3]
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
CLIENTS = int(sys.argv[4]) if len(sys.argv) > 4 else 500
NGINX_CONF = os.path.join(HERE, "..", "docs", "nginx.conf")
GOAL = 1.0
TIMEOUT = 30.0
ASK = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: br, gzip\r\nConnection: close\r\n\r\n"


def burst(address, clients):
    """The time of each of `clients` connections opened at once, from its connect to the end of its
    answer (the server closes it: Connection: close); None for one not answered in TIMEOUT."""
    selector = selectors.DefaultSelector()
    started, took, answers = {}, {}, {}
    for n in range(clients):
        s = socket.socket()
        s.setblocking(False)
        started[n] = time.monotonic()
        error = s.connect_ex(address)
        if error not in (0, errno.EINPROGRESS):
            s.close()
            took[n] = None
            continue
        answers[n] = bytearray()
        selector.register(s, selectors.EVENT_WRITE, n)
    deadline = time.monotonic() + TIMEOUT
    while selector.get_map() and time.monotonic() < deadline:
        for key, events in selector.select(timeout=0.1):
            s, n = key.fileobj, key.data
            try:
                if events & selectors.EVENT_WRITE:
                    s.sendall(ASK)
                    selector.modify(s, selectors.EVENT_READ, n)
                    continue
                data = s.recv(256 * 1024)
            except OSError:
                data = b""
                answers[n] = bytearray()
            if data:
                answers[n] += data
                continue
            selector.unregister(s)
            s.close()
            took[n] = time.monotonic() - started[n] if answers[n].startswith(b"HTTP/1.1 200 ") else None
    for key in list(selector.get_map().values()):
        key.fileobj.close()
        took[key.data] = None
    selector.close()
    return [took[n] for n in range(clients)]


def measure(name, base):
    host = urllib.parse.urlsplit(base)
    address = (host.hostname, host.port)
    burst(address, CLIENTS)
    rounds, times = [], []
    for _ in range(ROUNDS):
        took = burst(address, CLIENTS)
        rounds.append(sum(t is not None and t <= GOAL for t in took))
        times += [t if t is not None else float("inf") for t in took]
    times.sort()
    p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
    print(
        "%-12s within %.0f s: %s of %d  p50 %6.1f ms  p99 %8.1f ms  slowest %8.1f ms"
        % (
            name,
            GOAL,
            " ".join(str(r) for r in rounds),
            CLIENTS,
            statistics.median(times) * 1000,
            p99 * 1000,
            times[-1] * 1000,
        ),
        flush=True,
    )
    return rounds


def main():
    # Each connection is a file on both sides.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    want = 4 * CLIENTS + 256
    if soft != resource.RLIM_INFINITY and soft < want:
        resource.setrlimit(resource.RLIMIT_NOFILE, (want if hard == resource.RLIM_INFINITY else min(want, hard), hard))
    print("%d connections to / at once, %d rounds (each connection, connect to the answer's end):" % (CLIENTS, ROUNDS))
    with open(os.devnull, "w") as log:
        process, base = serving.start_webserve(os.path.join(TOOLS_DIR, "webserve.py"), WEB_DIR, log)
    try:
        rounds = measure("webserve.py", base)
    finally:
        process.terminate()
        process.wait(timeout=10)
    if nginx_test.available():
        with nginx_test.running(NGINX_CONF, WEB_DIR) as (base, _):
            measure("nginx", base)
    else:
        print("nginx           left out: Debian's nginx or its brotli module is not installed")
    met = all(r == CLIENTS for r in rounds)
    print("goal: every connection answered within %.0f s by webserve.py: %s" % (GOAL, "met" if met else "NOT MET"))
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
