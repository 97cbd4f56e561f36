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
