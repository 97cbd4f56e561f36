"""tools/webserve.py, the server of `make web-run` and of the web driver, on a copy of build/web:
what any server of the folder must answer (serving.py); no symbolic link followed out of the
folder; a copy older than its file not sent; the codings a request refuses with q=0 or allows
with "*"; nothing but GET and HEAD; run as `make web-run` runs it, the hostile cases of
serving.py with its log (one line for each request, no control byte, no traceback); one line and
no traceback on a port in use or a folder without a page; and gzip copies that name no file and
no time.

Usage: webserve_test.py TOOLS_DIR WEB_DIR
"""

import gzip
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, sys.argv[1])
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import brotli  # noqa: E402
import serving  # noqa: E402
import webserve  # noqa: E402
from checking import check, outcome  # noqa: E402

SERVER = os.path.join(sys.argv[1], "webserve.py")


with tempfile.TemporaryDirectory() as scratch:
    folder = os.path.join(scratch, "web")
    shutil.copytree(sys.argv[2], folder, symlinks=True)
    outside = os.path.join(scratch, "secret.txt")
    with open(outside, "w") as f:
        f.write("not for the web\n")
    # Links that lead out of the folder, and one that stays inside.
    os.symlink(outside, os.path.join(folder, "secret.txt"))
    os.symlink(scratch, os.path.join(folder, "up"))
    os.symlink("index.html", os.path.join(folder, "page.html"))
    # A file rebuilt after its copies were written: the copies are not sent.
    stale = os.path.join(folder, "stale.txt")
    for name, data in (
        (stale + ".br", brotli.compress(b"old\n")),
        (stale + ".gz", gzip.compress(b"old\n")),
        (stale, b"new\n"),
    ):
        with open(name, "wb") as f:
            f.write(data)
    os.utime(stale, ns=(os.stat(stale + ".br").st_mtime_ns + 10**9,) * 2)
    serving.add_hostile_files(folder, scratch)

    server = webserve.Server(folder)
    try:
        serving.check_served(server.url, folder, check)
        client = serving.Client(server.url)
        # (path, Accept-Encoding, status, coding)
        for path, accept, status, coding in [
            ("/secret.txt", None, 404, None),
            ("/up/secret.txt", None, 404, None),
            ("/page.html", "br", 200, "br"),
            ("/stale.txt", "br, gzip", 200, None),
            ("/page.js", "br;q=0, gzip", 200, "gzip"),
            ("/page.js", "gzip;q=0, br;q=0.5", 200, "br"),
            ("/page.js", "*", 200, "br"),
            ("/page.js", "*, br;q=0", 200, "gzip"),
            ("/page.js", "br;q=0, gzip;q=0", 200, None),
            ("/page.js?version=2#top", "gzip", 200, "gzip"),
            ("/page.js%00.png", None, 404, None),
            ("/.hidden", None, 404, None),
        ]:
            got, headers, body = client.get(path, {"Accept-Encoding": accept} if accept else {})
            check(
                got == status and headers.get("content-encoding") == coding and b"not for the web" not in body,
                "%s (Accept-Encoding: %s): %d, coding %r" % (path, accept, got, headers.get("content-encoding")),
            )
        for method in ("POST", "PUT", "DELETE"):
            got, headers, _ = client.get("/index.html", method=method)
            check(got == 405 and headers.get("allow") == "GET, HEAD", "%s: %d" % (method, got))
        client.close()
    finally:
        server.close()

    # As `make web-run` runs it, its log in a file: the hostile cases.
    log_name = os.path.join(scratch, "log")
    with open(log_name, "w") as log:
        process, url = serving.start_webserve(SERVER, folder, log)
    try:

        def logged():
            with open(log_name, encoding="latin-1") as f:
                return f.read()

        serving.check_hostile(url, check, logged)
    finally:
        process.terminate()
        process.wait(timeout=10)

    # As `make web-run` runs it: a port in use, and a folder with no page, each said in one line.
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        for args, said in (
            ([folder, str(port)], "port %d on 127.0.0.1 is in use" % port),
            ([scratch, "0"], "the port must be a number"),
            ([scratch, str(port)], "holds no index.html"),
            ([folder, str(port), "no-such-host.invalid"], "cannot be opened"),
        ):
            run = subprocess.run([sys.executable, SERVER] + args, capture_output=True, text=True, timeout=30)
            lines = run.stderr.splitlines()
            check(
                run.returncode != 0 and len(lines) == 1 and said in lines[0] and "Traceback" not in run.stderr,
                "webserve.py %s: status %d, %r" % (" ".join(args[1:]), run.returncode, run.stderr),
            )

# The build's gzip copies name no file and no time, so that two builds give the same bytes.
for top, _, files in os.walk(sys.argv[2]):
    for name in files:
        if name.endswith(".gz"):
            with open(os.path.join(top, name), "rb") as f:
                header = f.read(10)
            check(header[3] & 0x08 == 0 and header[4:8] == b"\0\0\0\0", "%s names no file and no time" % name)

sys.exit(outcome())
