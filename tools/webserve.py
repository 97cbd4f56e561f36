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
header line, a NUL or another control byte, or a Content-Length that is not one number is refused
with 400 and the connection closed; the body of every request answered is read and dropped
(Content-Length or chunked, up to 1 MiB; past that 413 and the connection closed), so that it is
never read as the next request. Each request is logged in one line, its bytes outside printable
ASCII written as \\xHH; a client that goes away mid-answer leaves nothing in the log but its line.

Usage: webserve.py FOLDER [PORT [HOST]]   (PORT 8776, HOST 127.0.0.1 unless given)
"""

import email.utils
import errno
import http.client
import http.server
import io
import os
import re
import socket
import stat
import sys
import threading
import time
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
# How long a closed connection's last bytes from the client are still read and dropped, so that
# closing with them unread does not reset the connection before the client has read its answer.
LINGER = 2.0
# A request line: a method, a target with no control byte or space, and HTTP/1.x.
REQUEST_LINE = re.compile(r"([!#$%&'*+.^_`|~0-9A-Za-z-]+) ([\x21-\x7e\x80-\xff]+) HTTP/(\d)\.(\d)")
TOKEN = re.compile(rb"[!#$%&'*+.^_`|~0-9A-Za-z-]+")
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


class BadRequest(Exception):
    """A request refused before it is answered, with its status; its connection is closed."""

    def __init__(self, code):
        super().__init__(code)
        self.code = code


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "QUORBIN"
    # The headers and a small body go in separate writes: without this, the body of a kept-alive
    # connection waits on the browser's delayed acknowledgement, some 40 ms a file.
    disable_nagle_algorithm = True
    # An idle connection is closed after this long, so that its thread ends.
    timeout = 60

    def version_string(self):
        return self.server_version

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def log_request(self, code="-", size="-"):
        """One line for each request answered, with its request line as the client sent it."""
        if self.server.log:
            line = self.requestline.translate(SHOWN)
            sys.stderr.write('%s "%s" %s %s\n' % (self.address_string(), line, int(code), size))

    def log_error(self, format, *args):
        # What went wrong with a request is in its status; a connection that timed out is no request.
        pass

    def send_error(self, code, message=None, explain=None):
        # http.server's own refusals (a request line too long, a method it has no handler for).
        self.close_connection = True
        self.refuse(code)

    def refuse(self, code, extra=()):
        """A short plain answer with no body for the browser to cache."""
        text = ("%d %s\n" % (code, self.responses[code][0])).encode()
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cache-Control", "no-cache")
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)

    def do_POST(self):
        self.refuse(405, [("Allow", "GET, HEAD")])

    do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_POST

    def parse_request(self):
        """The request line and the headers, held to HTTP/1.1, and the body read and dropped;
        False, with the refusal sent and the connection to be closed, for a request that breaks
        them."""
        self.command = None
        self.request_version = "HTTP/1.0"
        self.close_connection = True
        self.requestline = ""
        try:
            # A few empty lines before a request (after a body, from an old client) are let pass.
            for _ in range(4):
                if self.raw_requestline not in (b"\r\n", b"\n"):
                    break
                self.raw_requestline = self.rfile.readline(MAX_LINE + 1)
            if not self.raw_requestline:
                return False
            self.requestline = str(self.raw_requestline, "iso-8859-1").rstrip("\r\n")
            self.read_request()
        except BadRequest as refused:
            self.close_connection = True
            self.refuse(refused.code)
            return False
        return True

    def read_request(self):
        words = REQUEST_LINE.fullmatch(self.requestline)
        if not words:
            raise BadRequest(400)
        command, path, major, minor = words.groups()
        if major != "1":
            raise BadRequest(505 if major > "1" else 400)
        self.command, self.path = command, path
        self.request_version = "HTTP/1.%s" % minor
        eleven = minor != "0"
        # http.server's guard: "//name" would be taken for another server's address by a client.
        if self.path.startswith("//"):
            self.path = "/" + self.path.lstrip("/")

        lines = []
        while True:
            line = self.rfile.readline(MAX_LINE + 1)
            if len(line) > MAX_LINE:
                raise BadRequest(431)
            if line in (b"\r\n", b"\n"):
                break
            if not line.endswith(b"\n"):  # the client closed mid-header
                raise BadRequest(400)
            # A folded line, a NUL or another control byte, or no name before the colon.
            name, colon, value = line.rstrip(b"\r\n").partition(b":")
            if not colon or not TOKEN.fullmatch(name) or re.search(rb"[\x00-\x08\x0a-\x1f\x7f]", value):
                raise BadRequest(400)
            lines.append(line)
            if len(lines) > MAX_HEADERS:
                raise BadRequest(431)
        self.headers = http.client.parse_headers(io.BytesIO(b"".join(lines) + b"\r\n"), _class=self.MessageClass)

        hosts = self.headers.get_all("Host") or []
        if len(hosts) > 1 or (eleven and not hosts):
            raise BadRequest(400)
        lengths = self.headers.get_all("Content-Length") or []
        codings = self.headers.get_all("Transfer-Encoding") or []
        if len(lengths) > 1 or (lengths and not re.fullmatch(r"[0-9]{1,18}", lengths[0].strip(" \t"))):
            raise BadRequest(400)
        if codings:
            # Only chunked, and only with no Content-Length beside it: either way, the body's end
            # would be unknown or known two ways.
            if not eleven or lengths:
                raise BadRequest(400)
            if ",".join(codings).strip(" \t").lower() != "chunked":
                raise BadRequest(501)

        connection = {word.strip(" \t") for word in self.headers.get("Connection", "").lower().split(",")}
        self.close_connection = "close" in connection or (not eleven and "keep-alive" not in connection)
        if (lengths and int(lengths[0]) > 0) or codings:
            if eleven and self.headers.get("Expect", "").lower() == "100-continue":
                self.handle_expect_100()
            self.drop_body(int(lengths[0]) if lengths else None)

    def drop_body(self, length):
        """Reads the request's body, `length` bytes or chunked when None, and drops it."""
        if length is not None:
            if length > MAX_BODY:
                raise BadRequest(413)
            while length > 0:
                got = self.rfile.read(min(length, 64 * 1024))
                if not got:
                    raise BadRequest(400)
                length -= len(got)
            return
        total = 0
        while True:
            size = CHUNK_SIZE.fullmatch(self.rfile.readline(MAX_LINE + 1))
            if not size:
                raise BadRequest(400)
            size = int(size.group(1), 16)
            total += size
            if total > MAX_BODY:
                raise BadRequest(413)
            if size == 0:
                break
            data = self.rfile.read(size)
            if len(data) != size or self.rfile.readline(3) not in (b"\r\n", b"\n"):
                raise BadRequest(400)
        # The trailer's lines, up to the empty one.
        for _ in range(MAX_HEADERS + 1):
            line = self.rfile.readline(MAX_LINE + 1)
            if line in (b"\r\n", b"\n"):
                return
            if not line.endswith(b"\n"):
                break
        raise BadRequest(400)

    def resolve(self):
        """The file the request names inside the folder, and the path to redirect to when it
        names a folder without its last "/"; (None, None) for none."""
        path = urllib.parse.urlsplit(self.path).path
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

    def answer(self, body):
        try:
            full, redirect = self.resolve()
        except UnicodeDecodeError:
            full, redirect = None, None
        if redirect:
            return self.refuse(301, [("Location", urllib.parse.quote(redirect))])
        plain = self.server.open_inside(full) if full else None
        if not plain:
            return self.refuse(404)
        opened = [plain]
        try:
            self.send_file(plain, opened, body)
        finally:
            for f, _, _ in opened:
                f.close()

    def send_file(self, plain, opened, body):
        """The file `plain` (opened, with its status), or the copy the browser takes; what else
        it opens goes in `opened`, for the caller to close."""
        _, held, full = plain
        # The copy the browser takes, if it is there and not older than the file; a copy that
        # is not a file of the folder counts as none.
        coding, send = None, plain
        allowed = accepted(self.headers.get("Accept-Encoding"))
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
        if "If-None-Match" in self.headers:
            fresh = etag_matches(self.headers["If-None-Match"], etag)
        elif "If-Modified-Since" in self.headers:
            try:
                since = email.utils.parsedate_to_datetime(self.headers["If-Modified-Since"])
                fresh = since is not None and int(held.st_mtime) <= since.timestamp()
            except (TypeError, ValueError, OverflowError):
                fresh = False

        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", content_type(full))
        if not fresh:
            self.send_header("Content-Length", str(send[1].st_size))
            if coding:
                self.send_header("Content-Encoding", coding)
        if has_copies:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.send_header("X-Content-Type-Options", "nosniff")
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()
        if body and not fresh:
            while chunk := send[0].read(64 * 1024):
                self.wfile.write(chunk)


class HTTPServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # Connections a burst of clients may open before the server takes them: socketserver's 5 drops
    # all but a few of the page's first loads on a busy machine (the kernel caps it at somaxconn).
    request_queue_size = 1024

    def __init__(self, folder, address, log=False):
        self.root = os.path.realpath(folder)
        self.log = log
        family = socket.AF_INET6 if ":" in address[0] else socket.AF_INET
        self.address_family = family
        super().__init__(address, Handler)

    def inside(self, name):
        """The real path of `name`, its links followed, if it lies in the folder; else None. Every
        file the server opens or looks into is asked of this first."""
        real = os.path.realpath(name)
        return real if real == self.root or real.startswith(self.root + os.sep) else None

    def open_inside(self, name):
        """`name` opened for reading, with its status and its real path, if it is a regular file
        in the folder; else None. The file is opened by its real path and not through a link, so that one put in
        its place after the check is not followed either; a pipe or a device is not waited on."""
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

    def handle_error(self, request, client_address):
        # A client that goes away mid-answer, resets its connection or falls silent has done
        # nothing the server must report; anything else is the server's own fault, and shown.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)

    def shutdown_request(self, request):
        try:
            request.shutdown(socket.SHUT_WR)
            request.settimeout(LINGER)
            until = time.monotonic() + LINGER
            while time.monotonic() < until and request.recv(64 * 1024):
                pass
        except OSError:
            pass
        self.close_request(request)


class Server:
    """The folder served on `host`, on a free port or the one given, in a thread of its own."""

    def __init__(self, folder, host="127.0.0.1", port=0):
        self.httpd = HTTPServer(folder, (host, port))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://%s:%d/" % (
            "[%s]" % host if ":" in host else host,
            self.httpd.server_address[1],
        )

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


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
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
