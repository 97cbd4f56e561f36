"""webserve: serves the web edition's folder (build/web) over HTTP/1.1, as `make web-run` does and
as the web driver, the web checks and the web bench do.

Each file goes under its own name with its type, `Cache-Control: no-cache` and two validators
(ETag, Last-Modified), so that a browser asks again every time and gets 304 while the build is the
same: a new build is never mixed with an old one. Where the request's Accept-Encoding allows, the
brotli or gzip copy that `make web` wrote beside the file (NAME.br, NAME.gz) goes instead, with
Content-Encoding and Vary: Accept-Encoding; a copy older than its file is not used. A folder is
answered with its index.html or 404, never a listing; no path leaves the folder, through ".." or
through a symbolic link.

Usage: webserve.py FOLDER [PORT [HOST]]   (PORT 8776, HOST 127.0.0.1 unless given)
"""

import email.utils
import errno
import http.server
import os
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

    def log_message(self, format, *args):
        if self.server.log:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def refuse(self, code, extra=()):
        """A short plain answer with no body for the browser to cache."""
        text = ("%d %s\n" % (code, self.responses[code][0])).encode()
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)

    def do_POST(self):
        self.refuse(405, [("Allow", "GET, HEAD")])

    do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_POST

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
        root = self.server.root
        full = os.path.realpath(os.path.join(root, *[p for p in parts if p]))
        # A symbolic link that leads out of the folder counts as no file.
        if full != root and not full.startswith(root + os.sep):
            return None, None
        if os.path.isdir(full):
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
        try:
            held = os.stat(full) if full else None
        except OSError:
            held = None
        if not held or not stat.S_ISREG(held.st_mode):
            return self.refuse(404)

        # The copy the browser takes, if it is there and not older than the file.
        coding, send, sent = None, full, held
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, end in ENCODINGS:
            if name not in allowed:
                continue
            try:
                copy = os.stat(full + end)
            except OSError:
                continue
            if stat.S_ISREG(copy.st_mode) and copy.st_mtime_ns >= held.st_mtime_ns:
                coding, send, sent = name, full + end, copy
                break
        has_copies = any(os.path.exists(full + end) for _, end in ENCODINGS)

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

        data = None
        if body and not fresh:
            try:
                data = open(send, "rb")
                sent = os.fstat(data.fileno())
            except OSError:
                return self.refuse(404)
        try:
            self.send_response(304 if fresh else 200)
            self.send_header("Content-Type", content_type(full))
            if not fresh:
                self.send_header("Content-Length", str(sent.st_size))
                if coding:
                    self.send_header("Content-Encoding", coding)
            if has_copies:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", modified)
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if data:
                while chunk := data.read(64 * 1024):
                    self.wfile.write(chunk)
        finally:
            if data:
                data.close()


class HTTPServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, folder, address, log=False):
        self.root = os.path.realpath(folder)
        self.log = log
        family = socket.AF_INET6 if ":" in address[0] else socket.AF_INET
        self.address_family = family
        super().__init__(address, Handler)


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
