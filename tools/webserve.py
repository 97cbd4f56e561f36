"""webserve: serves the web edition's folder (build/web) over HTTP/1.1, as `make web-run` does and
as the web driver, the web checks and the web bench do.

Each file goes under its own name with its type, `Cache-Control: no-cache` and two validators
(ETag, Last-Modified), so that a browser asks again every time and gets 304 while the build is the
same: a new build is never mixed with an old one. Where the request's Accept-Encoding allows, the
brotli or gzip copy that `make web` wrote beside the file (NAME.br, NAME.gz) goes instead, with
Content-Encoding and Vary: Accept-Encoding; a copy older than its file is not used. A folder is
answered with its index.html or 404, never a listing; no file is opened that does not lie in the
folder once its links are followed (`HTTPServer.inside` decides it for every file, the copies and a
folder's index.html included).

A client is held to HTTP/1.1 as nginx holds it: a request with no Host (HTTP/1.1), two, a folded
header line, a NUL or another control byte, a Content-Length that is not one number or one beside
Transfer-Encoding is refused with 400 and the connection closed (501 for a Transfer-Encoding other
than chunked); the body of every request answered is read and dropped (Content-Length or chunked,
up to 1 MiB; past that 413 and the connection closed), so that it is never read as the next
request. Every connection is answered on one asyncio event loop, none waiting on another's client.
Each request is logged in one line, its bytes outside printable ASCII written as \\xHH; a client
that goes away mid-answer leaves nothing in the log but its line.

Usage: webserve.py FOLDER [PORT [HOST]]   (PORT 8776, HOST 127.0.0.1 unless given)
"""

import asyncio
import email.utils
import errno
import http
import http.client
import io
import os
import re
import socket
import stat
import sys
import threading
import urllib.parse

# The types of the files the folder holds, by the end of their names; anything else goes as bytes.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".LICENSE": "text/plain; charset=utf-8",
}
# The precompressed copies, in the order they are preferred when the browser takes both.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# The largest request body read and dropped (nginx's client_max_body_size); a larger one is
# answered 413 and its connection closed.
MAX_BODY = 1024 * 1024
# A header line's and a request's header count's bounds, as http.client's.
MAX_LINE = 65536
MAX_HEADERS = 100
# How long a connection may stay silent, idle or within a request, before it is closed.
TIMEOUT = 60
# The connections the kernel holds for the server to take (capped at its somaxconn): a burst of
# clients opening the page's files at once waits there, not in refused connections.
BACKLOG = 1024
# How long a closed connection's last bytes from the client are still read and dropped, so that
# closing with them unread does not reset the connection before the client has read its answer.
LINGER = 2.0
# A request line: a method, a target with no control byte or space, and HTTP/D.D; a header's name;
# the control bytes no header value holds (a tab it may); a chunk's size line, with any extension.
REQUEST_LINE = re.compile(r"([!#$%&'*+.^_`|~0-9A-Za-z-]+) ([\x21-\x7e\x80-\xff]+) HTTP/(\d)\.(\d)")
TOKEN = re.compile(rb"[!#$%&'*+.^_`|~0-9A-Za-z-]+")
CONTROL = re.compile(rb"[\x00-\x08\x0a-\x1f\x7f]")
CHUNK_SIZE = re.compile(rb"([0-9A-Fa-f]{1,15})[ \t]*(;[^\x00-\x08\x0a-\x1f\x7f]*)?\r?\n")
# What a log line shows of a client's bytes: printable ASCII, and \xHH for any other byte, the
# quote and the backslash, so that no byte a client sends reaches the terminal as a control.
SHOWN = {c: "\\x%02x" % c for c in range(256) if not 0x20 <= c <= 0x7E or chr(c) in '"\\'}


def content_type(name):
    for end, kind in TYPES.items():
        if name.endswith(end):
            return kind
    return "application/octet-stream"


def accepted(header):
    """The content codings an Accept-Encoding header allows, as a set of lower-case names; "*"
    allows every coding not named with q=0."""
    allowed, refused, anything = set(), set(), False
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name == "*":
            anything = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if anything:
        allowed |= {coding for coding, _ in ENCODINGS} - refused
    return allowed


def etag_matches(header, etag):
    """Whether an If-None-Match header names `etag` (weak comparison, as for a GET)."""
    if header.strip() == "*":
        return True
    tags = [t.strip() for t in header.split(",")]
    return any(t.removeprefix("W/") == etag for t in tags)


class Refused(Exception):
    """A request refused before it is answered, with its status; its connection is closed."""

    def __init__(self, code):
        super().__init__(code)
        self.code = code


class Request:
    """A request read whole, its body dropped: its method, target and headers, and whether its
    connection ends with its answer (HTTP/1.0 unless keep-alive, or Connection: close)."""

    def __init__(self, method, path, eleven, headers):
        self.method, self.path, self.headers = method, path, headers
        connection = {word.strip(" \t") for word in headers.get("Connection", "").lower().split(",")}
        self.close = "close" in connection or (not eleven and "keep-alive" not in connection)


class Connection:
    """One client's connection: its requests read and answered in turn, until one asks to close
    it, is refused, or the client goes or falls silent for TIMEOUT seconds."""

    def __init__(self, server, reader, writer):
        self.server, self.reader, self.writer = server, reader, writer
        peer = writer.get_extra_info("peername")
        self.address = peer[0] if peer else "-"
        self.requestline = ""

    async def serve(self):
        try:
            while await self.one():
                pass
        except (ConnectionError, TimeoutError, asyncio.IncompleteReadError):
            pass  # the client went, or fell silent: nothing to answer, nothing to report
        except BaseException:  # the server is closing, or a fault of its own (shown by asyncio)
            self.writer.close()
            raise
        await self.linger()

    async def linger(self):
        """Ends the connection: what the client still sends is read and dropped for a moment, so
        that closing with it unread does not reset the connection before the client has read its
        answer."""
        try:
            if self.writer.can_write_eof() and not self.writer.is_closing():
                self.writer.write_eof()
            async with asyncio.timeout(LINGER):
                while await self.reader.read(64 * 1024):
                    pass
        except (OSError, TimeoutError):
            pass
        self.writer.close()
        try:
            await self.writer.wait_closed()
        except OSError:
            pass

    async def readline(self, too_long):
        try:
            return await self.reader.readline()
        except ValueError:  # longer than the reader's limit
            raise Refused(too_long)

    async def one(self):
        """Reads one request and answers it; whether the connection goes on."""
        async with asyncio.timeout(TIMEOUT):
            line = b""
            # A few empty lines before a request (after a body, from an old client) are let pass.
            for _ in range(5):
                line = await self.readline(414)
                if line not in (b"\r\n", b"\n"):
                    break
            if not line:
                return False
            self.requestline = str(line, "iso-8859-1").rstrip("\r\n")
            try:
                request = await self.read_request()
            except Refused as refused:
                self.refuse(refused.code, close=True)
                await self.writer.drain()
                return False
        async with asyncio.timeout(TIMEOUT):
            await self.answer(request)
        return not request.close

    async def read_request(self):
        words = REQUEST_LINE.fullmatch(self.requestline)
        if not words:
            raise Refused(400)
        method, path, major, minor = words.groups()
        if major != "1":
            raise Refused(505 if major > "1" else 400)
        eleven = minor != "0"
        # "//name" would be taken for another server's address by a client.
        if path.startswith("//"):
            path = "/" + path.lstrip("/")
        try:
            urllib.parse.urlsplit(path)
        except ValueError:  # an address no URL parser reads ("http://[/")
            raise Refused(400)

        lines = []
        while True:
            line = await self.readline(431)
            if line in (b"\r\n", b"\n"):
                break
            if not line.endswith(b"\n"):  # the client closed mid-header
                raise Refused(400)
            # A folded line, a NUL or another control byte, or no name before the colon.
            name, colon, value = line.rstrip(b"\r\n").partition(b":")
            if not colon or not TOKEN.fullmatch(name) or CONTROL.search(value):
                raise Refused(400)
            lines.append(line)
            if len(lines) > MAX_HEADERS:
                raise Refused(431)
        headers = http.client.parse_headers(io.BytesIO(b"".join(lines) + b"\r\n"))

        hosts = headers.get_all("Host") or []
        if len(hosts) > 1 or (eleven and not hosts):
            raise Refused(400)
        lengths = headers.get_all("Content-Length") or []
        codings = headers.get_all("Transfer-Encoding") or []
        if len(lengths) > 1 or (lengths and not re.fullmatch(r"[0-9]{1,18}", lengths[0].strip(" \t"))):
            raise Refused(400)
        if codings:
            # Only chunked, and only with no Content-Length beside it: else the body's end would be
            # unknown, or known two ways.
            if not eleven or lengths:
                raise Refused(400)
            if ",".join(codings).strip(" \t").lower() != "chunked":
                raise Refused(501)
        request = Request(method, path, eleven, headers)
        if (lengths and int(lengths[0]) > 0) or codings:
            if eleven and headers.get("Expect", "").lower() == "100-continue":
                self.writer.write(b"HTTP/1.1 100 Continue\r\n\r\n")
            await self.drop_body(int(lengths[0]) if lengths else None)
        return request

    async def drop_body(self, length):
        """Reads the request's body, `length` bytes or chunked when None, and drops it."""
        if length is not None:
            if length > MAX_BODY:
                raise Refused(413)
            while length > 0:
                got = await self.reader.read(min(length, 64 * 1024))
                if not got:
                    raise Refused(400)
                length -= len(got)
            return
        total = 0
        while True:
            size = CHUNK_SIZE.fullmatch(await self.readline(400))
            if not size:
                raise Refused(400)
            size = int(size.group(1), 16)
            total += size
            if total > MAX_BODY:
                raise Refused(413)
            if size == 0:
                break
            await self.reader.readexactly(size)
            if await self.readline(400) not in (b"\r\n", b"\n"):
                raise Refused(400)
        # The trailer's lines, up to the empty one.
        for _ in range(MAX_HEADERS + 1):
            line = await self.readline(400)
            if line in (b"\r\n", b"\n"):
                return
            if not line.endswith(b"\n"):
                break
        raise Refused(400)

    def log(self, code):
        """One line for each request answered, with its request line as the client sent it."""
        if self.server.noted:
            self.server.noted(self.requestline, code)
        if self.server.log:
            sys.stderr.write('%s "%s" %d -\n' % (self.address, self.requestline.translate(SHOWN), code))

    def start(self, code, headers, close):
        self.log(code)
        lines = ["HTTP/1.1 %d %s" % (code, http.HTTPStatus(code).phrase), "Server: QUORBIN"]
        lines.append("Date: " + email.utils.formatdate(usegmt=True))
        lines += ["%s: %s" % header for header in headers]
        if close:
            lines.append("Connection: close")
        self.writer.write(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))

    def refuse(self, code, extra=(), close=False, body=True):
        """A short plain answer with no body for the browser to cache."""
        text = ("%d %s\n" % (code, http.HTTPStatus(code).phrase)).encode()
        headers = list(extra) + [
            ("Content-Type", "text/plain; charset=utf-8"),
            ("Content-Length", str(len(text))),
            ("Cache-Control", "no-cache"),
        ]
        self.start(code, headers, close)
        if body:
            self.writer.write(text)

    async def answer(self, request):
        body = request.method != "HEAD"
        if request.method in ("POST", "PUT", "DELETE", "PATCH", "OPTIONS"):
            return self.refuse(405, [("Allow", "GET, HEAD")], request.close)
        if request.method not in ("GET", "HEAD"):
            request.close = True
            return self.refuse(501, close=True)
        try:
            full, redirect = self.resolve(request.path)
        except UnicodeDecodeError:
            full, redirect = None, None
        if redirect:
            return self.refuse(301, [("Location", urllib.parse.quote(redirect))], request.close, body)
        plain = self.server.open_inside(full) if full else None
        if not plain:
            return self.refuse(404, close=request.close, body=body)
        opened = [plain]
        try:
            await self.send_file(request, plain, opened, body)
        finally:
            for f, _, _ in opened:
                f.close()

    def resolve(self, target):
        """The file `target` names inside the folder, and the path to redirect to when it names a
        folder without its last "/"; (None, None) for none."""
        path = urllib.parse.urlsplit(target).path
        if not path.startswith("/"):
            return None, None
        name = urllib.parse.unquote(path, errors="strict")
        parts = name.split("/")[1:]
        # No "..", no hidden name, no NUL or backslash: none of them names a file of the build.
        if any(p in ("..", ".") or p.startswith(".") or "\0" in p or "\\" in p for p in parts):
            return None, None
        full = self.server.inside(os.path.join(self.server.root, *[p for p in parts if p]))
        if full and os.path.isdir(full):
            if not path.endswith("/"):
                return None, path + "/"
            full = os.path.join(full, "index.html")
        return full, None

    async def send_file(self, request, plain, opened, body):
        """The file `plain` (opened, with its status and real path), or the copy the browser
        takes; what else it opens goes in `opened`, for the caller to close."""
        _, held, full = plain
        # The copy the browser takes, if it is there and not older than the file; a copy that is
        # not a file of the folder counts as none.
        coding, send = None, plain
        allowed = accepted(request.headers.get("Accept-Encoding"))
        has_copies = False
        for name, end in ENCODINGS:
            copy = self.server.open_inside(full + end)
            if not copy:
                continue
            opened.append(copy)
            has_copies = True
            if not coding and name in allowed and copy[1].st_mtime_ns >= held.st_mtime_ns:
                coding, send = name, copy

        # The validators: the file's time and size, and the copy's for its own tag.
        etag = '"%x-%x%s"' % (held.st_mtime_ns, held.st_size, "-" + coding if coding else "")
        modified = email.utils.formatdate(held.st_mtime, usegmt=True)
        fresh = False
        if "If-None-Match" in request.headers:
            fresh = etag_matches(request.headers["If-None-Match"], etag)
        elif "If-Modified-Since" in request.headers:
            try:
                since = email.utils.parsedate_to_datetime(request.headers["If-Modified-Since"])
                fresh = since is not None and int(held.st_mtime) <= since.timestamp()
            except (TypeError, ValueError, OverflowError):
                fresh = False

        headers = [("Content-Type", content_type(full))]
        if not fresh:
            headers.append(("Content-Length", str(send[1].st_size)))
            if coding:
                headers.append(("Content-Encoding", coding))
        if has_copies:
            headers.append(("Vary", "Accept-Encoding"))
        headers += [
            ("Cache-Control", "no-cache"),
            ("ETag", etag),
            ("Last-Modified", modified),
            ("X-Content-Type-Options", "nosniff"),
        ]
        self.start(304 if fresh else 200, headers, request.close)
        if body and not fresh:
            while chunk := send[0].read(64 * 1024):
                self.writer.write(chunk)
                await self.writer.drain()
        await self.writer.drain()


class HTTPServer:
    """The folder served on `address`, on one thread: connections are taken as fast as they come
    (the listen queue holds 1024) and answered in turn, none waiting on another's client."""

    def __init__(self, folder, address, log=False):
        self.root = os.path.realpath(folder)
        self.log = log
        # Called on the server's thread with each request line answered and its status, for a
        # test that counts what a browser asked for.
        self.noted = None
        family = socket.AF_INET6 if ":" in address[0] else socket.AF_INET
        self.socket = socket.create_server(address, family=family, backlog=BACKLOG)
        self.server_address = self.socket.getsockname()

    def inside(self, name):
        """The real path of `name`, its links followed, if it lies in the folder; else None. Every
        file the server opens or looks into is asked of this first."""
        real = os.path.realpath(name)
        return real if real == self.root or real.startswith(self.root + os.sep) else None

    def open_inside(self, name):
        """`name` opened for reading, with its status and its real path, if it is a regular file
        in the folder; else None. The file is opened by its real path and not through a link, so
        that one put in its place after the check is not followed either; a pipe or a device is
        not waited on."""
        real = self.inside(name)
        if real is None:
            return None
        try:
            fd = os.open(real, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
        except OSError:
            return None
        held = os.fstat(fd)
        if not stat.S_ISREG(held.st_mode):
            os.close(fd)
            return None
        return os.fdopen(fd, "rb"), held, real

    async def connected(self, reader, writer):
        await Connection(self, reader, writer).serve()

    async def start(self):
        return await asyncio.start_server(self.connected, sock=self.socket, limit=MAX_LINE, backlog=BACKLOG)

    async def serve(self):
        async with await self.start() as server:
            await server.serve_forever()

    def close(self):
        self.socket.close()


class Server:
    """The folder served on `host`, on a free port or the one given, in a thread of its own."""

    def __init__(self, folder, host="127.0.0.1", port=0):
        self.httpd = HTTPServer(folder, (host, port))
        # The loop runs in its own thread from the start: the caller may be running a loop of its own.
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.server = asyncio.run_coroutine_threadsafe(self.httpd.start(), self.loop).result(timeout=30)
        self.url = "http://%s:%d/" % (
            "[%s]" % host if ":" in host else host,
            self.httpd.server_address[1],
        )

    def close(self):
        """Stops taking connections and ends those open."""

        async def end():
            self.server.close()
            connections = [task for task in asyncio.all_tasks() if task is not asyncio.current_task()]
            for task in connections:
                task.cancel()
            await asyncio.gather(*connections, return_exceptions=True)

        asyncio.run_coroutine_threadsafe(end(), self.loop).result(timeout=10)
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(timeout=10)
        self.loop.close()
        self.httpd.close()


def main(argv):
    if len(argv) not in (2, 3, 4):
        sys.stderr.write("usage: webserve.py FOLDER [PORT [HOST]]\n")
        return 2
    folder = argv[1]
    port_text = argv[2] if len(argv) > 2 else "8776"
    host = argv[3] if len(argv) > 3 else "127.0.0.1"
    if not port_text.isascii() or not port_text.isdigit() or not 0 < int(port_text) < 65536:
        sys.stderr.write("webserve: the port must be a number from 1 to 65535, not %r\n" % port_text)
        return 2
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.stderr.write("webserve: %s holds no index.html (make web builds it)\n" % folder)
        return 1
    port = int(port_text)
    try:
        httpd = HTTPServer(folder, (host, port), log=True)
    except OSError as error:
        why = (
            "is in use" if error.errno == errno.EADDRINUSE else "cannot be opened (%s)" % os.strerror(error.errno or 0)
        )
        if isinstance(error, socket.gaierror):
            why = "cannot be opened (%s)" % error.strerror
        sys.stderr.write("webserve: port %d on %s %s; WEB_PORT=NUMBER gives another\n" % (port, host, why))
        return 1
    shown = "[%s]" % host if ":" in host else host
    print("QUORBIN on the web: http://%s:%d/  (Ctrl+C ends it)" % (shown, port), flush=True)
    try:
        asyncio.run(httpd.serve())
    except KeyboardInterrupt:
        pass
    finally:
        httpd.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
