"""What any server of build/web must answer, asked over one HTTP/1.1 connection: each file under
its name with its type, the brotli or the gzip copy where the request takes it (with Vary), the
plain file where it takes neither, `Cache-Control: no-cache` and validators that give 304 on the
next load, and neither a folder's listing nor a file outside the folder. Used by the tests of
tools/webserve.py and of the nginx configuration.
"""

import brotli
import gzip
import http.client
import os
import re
import socket
import struct
import subprocess
import sys
import time
import urllib.parse

JS = ("text/javascript", "application/javascript")

# (path, Accept-Encoding or None, status, types it may have, the coding it must come in)
FILES = [
    ("", "br, gzip", 200, ("text/html",), "br"),
    ("index.html", "gzip, deflate", 200, ("text/html",), "gzip"),
    ("index.html", None, 200, ("text/html",), None),
    ("quorbin-core.wasm", "gzip, deflate, br, zstd", 200, ("application/wasm",), "br"),
    ("quorbin-core.wasm", "gzip", 200, ("application/wasm",), "gzip"),
    ("quorbin-core.wasm", "identity", 200, ("application/wasm",), None),
    ("page.js", "br", 200, JS, "br"),
    ("page.js", "gzip", 200, JS, "gzip"),
    ("page.js", None, 200, JS, None),
    ("fonts/Lato-Black.woff2", "br, gzip", 200, ("font/woff2",), None),
    ("fonts/Lato-Black.LICENSE", "br", 200, ("text/plain",), "br"),
    ("fonts/LiberationSans-Bold.LICENSE", None, 200, ("text/plain",), None),
    ("manifest.webmanifest", "gzip", 200, ("application/manifest+json",), "gzip"),
    ("icons/icon-192.png", "br, gzip", 200, ("image/png",), None),
    ("icons/icon-512.png", None, 200, ("image/png",), None),
]

# (raw path, statuses it may have): no listing, no file outside, none that is not there.
REFUSED = [
    ("/fonts/", (403, 404)),
    ("/icons/", (403, 404)),
    ("/no-such-file.js", (404,)),
    ("/../../../../etc/passwd", (400, 403, 404)),
    ("/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd", (400, 403, 404)),
    ("/fonts/..%2f..%2f..%2f..%2fetc/passwd", (400, 403, 404)),
]


def decoded(body, coding):
    if coding == "br":
        return brotli.decompress(body)
    if coding == "gzip":
        return gzip.decompress(body)
    return body


class Client:
    """One keep-alive HTTP/1.1 connection to the server at `base`."""

    def __init__(self, base):
        address = urllib.parse.urlsplit(base)
        self.connection = http.client.HTTPConnection(address.hostname, address.port, timeout=20)
        self.prefix = address.path.rstrip("/")

    def get(self, path, headers=None, method="GET"):
        self.connection.putrequest(method, self.prefix + path, skip_accept_encoding=True)
        for name, value in (headers or {}).items():
            self.connection.putheader(name, value)
        self.connection.endheaders()
        answer = self.connection.getresponse()
        return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()

    def close(self):
        self.connection.close()


def check_served(base, folder, check):
    """Asks the server at `base`, which serves `folder`; `check(condition, what)` takes each
    finding."""
    client = Client(base)
    try:
        for path, accept, status, types, coding in FILES:
            asked = {"Accept-Encoding": accept} if accept else {}
            what = "/%s (Accept-Encoding: %s)" % (path, accept)
            got, headers, body = client.get("/" + path, asked)
            with open(os.path.join(folder, path or "index.html"), "rb") as f:
                data = f.read()
            kind = headers.get("content-type", "")
            check(got == status, "%s: status %d" % (what, got))
            check(kind.split(";")[0].strip() in types, "%s: type %r" % (what, kind))
            check(headers.get("content-encoding") == coding, "%s: coding %r" % (what, headers.get("content-encoding")))
            try:
                same = decoded(body, coding) == data
            except Exception:  # a body that is not in the coding it says
                same = False
            check(same, "%s: the file's bytes" % what)
            if coding:
                check(
                    "accept-encoding" in headers.get("vary", "").lower(),
                    "%s: Vary %r" % (what, headers.get("vary")),
                )
            check(
                "no-cache" in headers.get("cache-control", ""),
                "%s: Cache-Control %r" % (what, headers.get("cache-control")),
            )
            etag, modified = headers.get("etag"), headers.get("last-modified")
            check(etag and modified, "%s: ETag %r, Last-Modified %r" % (what, etag, modified))
            # The next load of the same build: 304, no body, by either validator.
            for validator in ({"If-None-Match": etag or '"none"'}, {"If-Modified-Since": modified or "never"}):
                again, _, rest = client.get("/" + path, {**asked, **validator})
                check(again == 304 and rest == b"", "%s with %s: status %d" % (what, list(validator)[0], again))
        got, headers, body = client.get("/quorbin-core.wasm", {"Accept-Encoding": "br"}, method="HEAD")
        size = os.path.getsize(os.path.join(folder, "quorbin-core.wasm.br"))
        check(
            got == 200 and body == b"" and headers.get("content-length") == str(size),
            "HEAD /quorbin-core.wasm: status %d, length %s" % (got, headers.get("content-length")),
        )
        got, headers, _ = client.get("/fonts", {})
        check(
            got == 301 and headers.get("location", "").endswith("/fonts/"),
            "/fonts goes to /fonts/: %d %s" % (got, headers.get("location")),
        )
        for path, statuses in REFUSED:
            got, _, body = client.get(path)
            check(
                got in statuses and b"Lato" not in body and b"root:" not in body,
                "%s: status %d, %d bytes" % (path, got, len(body)),
            )
            if got == 400:  # a server may close the connection after a bad request
                client.close()
                client = Client(base)
    finally:
        client.close()


def start_webserve(server, folder, log):
    """webserve.py (`server`) serving `folder` as `make web-run` runs it, on a free port of
    127.0.0.1, its log to the file `log`, once it listens; (process, base address). The caller
    ends the process."""
    for _ in range(5):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        process = subprocess.Popen(
            [sys.executable, server, folder, str(port), "127.0.0.1"], stdout=subprocess.PIPE, stderr=log, text=True
        )
        said = process.stdout.readline()
        process.stdout.close()
        if said.startswith("QUORBIN on the web"):
            return process, "http://127.0.0.1:%d/" % port
        process.wait(timeout=10)  # another program took the port meanwhile
    sys.exit("%s did not start" % server)


# What the folder's links lead to, outside it: no answer may hold it.
SECRET = b"QUORBIN-NOT-FOR-THE-WEB\n"
# A request a client hides in the body of another: a server that reads the body as the next
# request answers it 404.
SMUGGLED = b"GET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n"
GONE = "gone"  # the clients of that row go away mid-answer
LINKED_OUT = ("sub/index.html", "linked-out.txt", "fake-br.txt.br", "fake-gz.txt.gz")


def add_hostile_files(folder, outside):
    """Puts in `folder` the files the hostile cases ask for: links to a file outside it (a
    folder's index.html, a file, a brotli and a gzip copy newer than their file), in the
    folder `outside`, and a file too large to go out in one write."""
    secret = os.path.join(outside, "outside.txt")
    with open(secret, "wb") as f:
        f.write(SECRET)
    os.makedirs(os.path.join(folder, "sub"))
    for name in LINKED_OUT:
        os.symlink(secret, os.path.join(folder, name))
    for name in ("fake-br.txt", "fake-gz.txt"):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"the file itself\n")
        os.utime(os.path.join(folder, name), (1577836800, 1577836800))
    with open(os.path.join(folder, "big.bin"), "wb") as f:
        f.write(bytes(8 << 20))


def request(line, *headers, body=b""):
    return b"\r\n".join([line, *headers, b"", body])


GET = b"GET /index.html HTTP/1.1"
HOST = b"Host: x"
# The request that follows each on its connection, and ends it.
LAST = request(GET, HOST, b"Connection: close")
# (what, the request's bytes, the statuses a server may answer on its connection, in order,
# when the request is followed there by LAST). Each must hold no SECRET.
HOSTILE = [
    ("a folder's index.html linking out", request(b"GET /sub/ HTTP/1.1", HOST), {(403, 200), (404, 200)}),
    ("a file linking out", request(b"GET /linked-out.txt HTTP/1.1", HOST), {(403, 200), (404, 200)}),
    ("a brotli copy linking out", request(b"GET /fake-br.txt HTTP/1.1", HOST, b"Accept-Encoding: br"), {(200, 200)}),
    ("a gzip copy linking out", request(b"GET /fake-gz.txt HTTP/1.1", HOST, b"Accept-Encoding: gzip"), {(200, 200)}),
    (
        "a POST whose body is a request",
        request(b"POST /index.html HTTP/1.1", HOST, b"Content-Length: %d" % len(SMUGGLED), body=SMUGGLED),
        {(405, 200), (405,)},
    ),
    (
        "a GET whose body is a request",
        request(GET, HOST, b"Content-Length: %d" % len(SMUGGLED), body=SMUGGLED),
        {(200, 200), (200,)},
    ),
    (
        "a chunked body that is a request",
        request(GET, HOST, b"Transfer-Encoding: chunked", body=b"%x\r\n%s\r\n0\r\n\r\n" % (len(SMUGGLED), SMUGGLED)),
        {(200, 200), (200,)},
    ),
    ("HTTP/1.1 with no Host", request(GET), {(400,)}),
    ("two Host headers", request(GET, HOST, b"Host: y"), {(400,)}),
    ("a folded header", request(GET, HOST, b"X-Note: a", b" b"), {(400,)}),
    ("a NUL in a header", request(GET, HOST, b"X-Note: a\0b"), {(400,)}),
    ("a Content-Length not a number", request(GET, HOST, b"Content-Length: 3x"), {(400,)}),
    ("two Content-Lengths", request(GET, HOST, b"Content-Length: 0", b"Content-Length: 0"), {(400,)}),
    (
        "Content-Length beside chunked",
        request(GET, HOST, b"Content-Length: 5", b"Transfer-Encoding: chunked", body=b"0\r\n\r\n"),
        {(400,)},
    ),
    ("a Transfer-Encoding not chunked", request(GET, HOST, b"Transfer-Encoding: gzip"), {(501,)}),
    (
        "a Transfer-Encoding in HTTP/1.0",
        request(b"GET /index.html HTTP/1.0", b"Transfer-Encoding: chunked", body=b"0\r\n\r\n"),
        {(400,)},
    ),
    ("a body past 1 MiB", request(GET, HOST, b"Content-Length: %d" % (2 << 20)), {(413,)}),
    ("a target no address parser reads", request(b"GET http://[/ HTTP/1.1", HOST), {(400,)}),
    (
        "ESC and BEL in the request line",
        request(b"GET /\x1b]0;QUORBIN\x07\x1b[2J HTTP/1.1", HOST),
        {(400,)},
    ),
    ("clients gone mid-answer", GONE, {(200,)}),
]
GONE_CLIENTS = 20


def answers(connection, wait):
    """The statuses and bodies of the answers read on `connection` until it closes or is silent
    for `wait` seconds; status 0 for what is no answer."""
    connection.settimeout(wait)
    stream = connection.makefile("rb")
    got = []
    try:
        while True:
            status = stream.readline()
            if not status:
                break
            if not re.match(rb"HTTP/1\.[01] [0-9]{3}", status):  # not an answer: bytes sent as one
                got.append((0, status + stream.read()))
                break
            length = 0
            while (line := stream.readline()) not in (b"\r\n", b"\n", b""):
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length":
                    length = int(value)
            got.append((int(status.split()[1]), stream.read(length)))
    except (TimeoutError, ConnectionError):
        pass
    finally:
        stream.close()
    return got


def gone_mid_answer(address):
    """GONE_CLIENTS clients that each ask for big.bin, read the start of its answer and reset
    the connection."""
    for _ in range(GONE_CLIENTS):
        with socket.create_connection(address, timeout=10) as s:
            s.sendall(request(b"GET /big.bin HTTP/1.1", HOST))
            s.recv(1024)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


def check_hostile(base, check, log=None, wait=3):
    """Asks the server at `base`, which serves a folder that add_hostile_files filled, each
    hostile case on a connection of its own. `log()`, where the server keeps one, gives what it
    has logged so far: one line for each request answered, no byte of it a control, and no
    traceback."""
    address = urllib.parse.urlsplit(base)
    address = (address.hostname, address.port)
    for what, sent, allowed in HOSTILE:
        before = log() if log else ""
        requests = 1
        if sent == GONE:
            gone_mid_answer(address)
            requests += GONE_CLIENTS
            sent = b""
        with socket.create_connection(address, timeout=10) as connection:
            connection.sendall(sent + LAST)
            got = answers(connection, wait)
        statuses = tuple(status for status, _ in got)
        leaked = any(SECRET in body for _, body in got)
        check(
            statuses in allowed and not leaked,
            "%s: answered %s%s" % (what, statuses, ", with the file outside" if leaked else ""),
        )
        if log:
            # The server may log a line a moment after its answer went.
            for _ in range(50):
                logged = log()[len(before) :]
                if logged.count("\n") >= len(got) + requests - 1:
                    break
                time.sleep(0.02)
            lines = logged.splitlines()
            check(
                len(lines) == len(got) + requests - 1
                and "Traceback" not in logged
                and not any(c < " " or c == "\x7f" for c in logged.replace("\n", "")),
                "%s: the log says %r" % (what, logged[:600]),
            )
