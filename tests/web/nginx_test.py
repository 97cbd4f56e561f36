"""The web edition under Debian's nginx with docs/nginx.conf: nginx as an unprivileged process on
a free port of 127.0.0.1 serves build/web (a copy that user owns, every file's time kept),
answers as any server of the folder must (serving.py), the hostile cases of serving.py among them
(links out of the folder, bodies, malformed requests), a copy older than its file sent as
docs/web.md warns, and a recorded game played through it by quorbin-web-drive gives the recorded
state lines. The web bench starts nginx the same way
(`running`).

Exits 77 (skipped) where Debian's nginx or its brotli module is not installed; with
QUORBIN_NO_SKIPS=1, as CI sets it, that is a failure.

Usage: nginx_test.py NGINX_CONF WEB_DIR WEB_DRIVE TRACE_SCRIPT TRACE_STATES
"""

import errno
import os
import pwd
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request
from contextlib import contextmanager

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import brotli  # noqa: E402
import serving  # noqa: E402
from checking import check, outcome  # noqa: E402

NGINX = "/usr/sbin/nginx"
BROTLI = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so"

MAIN = """load_module %(brotli)s;
%(user)sdaemon off;
master_process on;
worker_processes 1;
pid %(prefix)s/nginx.pid;
error_log %(prefix)s/error.log warn;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path %(prefix)s/body;
    proxy_temp_path %(prefix)s/proxy;
    fastcgi_temp_path %(prefix)s/fastcgi;
    uwsgi_temp_path %(prefix)s/uwsgi;
    scgi_temp_path %(prefix)s/scgi;
    include %(prefix)s/quorbin.conf;
}
"""


def skip(why):
    if os.environ.get("QUORBIN_NO_SKIPS") == "1":
        sys.exit("nginx_test.py: %s, and skips are failures here" % why)
    print("SKIP: " + why)
    sys.exit(77)


def server_block(conf, port, root):
    """The server block `conf` (docs/nginx.conf) for this test: on 127.0.0.1 and `port`, with
    `root`."""
    with open(conf, encoding="utf-8") as f:
        text = f.read()
    text, listens = re.subn(r"(?m)^(\s*)listen 80;$", r"\g<1>listen 127.0.0.1:%d;" % port, text)
    text, listens6 = re.subn(r"(?m)^\s*listen \[::\]:80;\n", "", text)
    text, roots = re.subn(r"(?m)^(\s*)root /var/www/quorbin;$", r"\g<1>root %s;" % root, text)
    if (listens, listens6, roots) != (1, 1, 1):
        sys.exit("nginx_test.py: %s has not the one listen and root lines it documents" % conf)
    return text


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(conf, prefix, as_user):
    """nginx on a free port, once it answers; (process, base address)."""
    for attempt in range(5):
        port = free_port()
        with open(os.path.join(prefix, "quorbin.conf"), "w", encoding="utf-8") as f:
            f.write(server_block(conf, port, os.path.join(prefix, "web")))
        command = as_user + [NGINX, "-p", prefix, "-e", os.path.join(prefix, "error.log")]
        command += ["-c", os.path.join(prefix, "nginx.conf")]
        test = subprocess.run(command + ["-t", "-q"], capture_output=True, text=True)
        if test.returncode != 0:
            sys.exit("nginx_test.py: nginx refuses the configuration: " + test.stderr.strip())
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, start_new_session=True)
        base = "http://127.0.0.1:%d/" % port
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and process.poll() is None:
            try:
                with urllib.request.urlopen(base + "index.html", timeout=5):
                    return process, base
            except OSError:
                time.sleep(0.05)
        stop(process)
        # Another program may have taken the port between its choice and nginx's start.
    with open(os.path.join(prefix, "error.log"), encoding="utf-8", errors="replace") as f:
        sys.exit("nginx_test.py: nginx did not start: " + f.read()[-800:])


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def reachable_by_others(folder):
    folder = os.path.realpath(folder)
    while True:
        if not os.stat(folder).st_mode & 0o001:
            return False
        if folder == os.path.dirname(folder):
            return True
        folder = os.path.dirname(folder)


def available():
    return os.access(NGINX, os.X_OK) and os.path.exists(BROTLI)


@contextmanager
def running(conf, web_dir, prepare=None):
    """nginx with the server block `conf` serving a copy of `web_dir`, which `prepare(folder,
    outside)` may add to first (`outside`, a folder beside it that nginx may read too); yields
    (base address, the folder served). nginx is stopped and the copy removed after."""
    # Run as root, the test runs nginx as nobody, who must reach its folder: under TMPDIR where
    # every folder above it lets others through, else under /tmp.
    scratch = None
    if os.geteuid() == 0 and not reachable_by_others(tempfile.gettempdir()):
        scratch = "/tmp"
    with tempfile.TemporaryDirectory(prefix="quorbin-nginx-", dir=scratch) as prefix:
        # The real path: nginx refuses a root reached through a link (disable_symlinks).
        prefix = os.path.realpath(prefix)
        os.chmod(prefix, 0o755)
        folder = os.path.join(prefix, "web")
        shutil.copytree(web_dir, folder)  # copy2: the files' times kept
        outside = os.path.join(prefix, "outside")
        os.mkdir(outside)
        if prepare:
            prepare(folder, outside)
        as_user = []
        user = ""
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            try:
                # Each name itself, a link not followed: the file it leads to stays its owner's.
                for top, folders, files in os.walk(prefix):
                    for name in [top] + [os.path.join(top, n) for n in folders + files]:
                        os.chown(name, nobody.pw_uid, nobody.pw_gid, follow_symlinks=False)
                as_user = ["setpriv", "--reuid=nobody", "--regid=%d" % nobody.pw_gid, "--clear-groups", "--"]
            except OSError as error:
                if error.errno != errno.EINVAL:
                    raise
                # A user namespace that maps root alone (a rootless container) has no nobody:
                # nginx runs as that root, its worker too.
                user = "user root root;\n"
        with open(os.path.join(prefix, "nginx.conf"), "w", encoding="utf-8") as f:
            f.write(MAIN % {"prefix": prefix, "brotli": BROTLI, "user": user})
        process, base = start(conf, prefix, as_user)
        try:
            yield base, folder
        finally:
            stop(process)


def prepare(folder, outside):
    serving.add_hostile_files(folder, outside)
    # A file edited by hand after its copy was written.
    stale = os.path.join(folder, "stale.txt")
    with open(stale + ".br", "wb") as f:
        f.write(brotli.compress(b"old\n"))
    with open(stale, "wb") as f:
        f.write(b"new\n")
    os.utime(stale, ns=(os.stat(stale + ".br").st_mtime_ns + 10**9,) * 2)


def main():
    conf, web_dir, drive, script, states = sys.argv[1:6]
    if not available():
        skip("Debian's nginx or libnginx-mod-http-brotli-static is not installed")
    with running(conf, web_dir, prepare) as (base, folder):
        serving.check_served(base, folder, check)
        serving.check_hostile(base, check)
        # As docs/web.md warns: nginx sends a copy older than its file.
        client = serving.Client(base)
        got, headers, body = client.get("/stale.txt", {"Accept-Encoding": "br"})
        client.close()
        check(
            got == 200 and headers.get("content-encoding") == "br" and serving.decoded(body, "br") == b"old\n",
            "a copy older than its file: %d, coding %r" % (got, headers.get("content-encoding")),
        )
        with open(script, "rb") as f:
            run = subprocess.run(
                [drive],
                stdin=f,
                capture_output=True,
                env={**os.environ, "QUORBIN_WEB_URL": base},
                timeout=50,
            )
        with open(states, "rb") as f:
            recorded = f.read()
        check(
            run.returncode == 0 and run.stdout == recorded,
            "the game through nginx: status %d, %d of %d state lines as recorded; %s"
            % (
                run.returncode,
                sum(a == b for a, b in zip(run.stdout.splitlines(), recorded.splitlines())),
                len(recorded.splitlines()),
                run.stderr.decode("utf-8", "replace")[-400:],
            ),
        )
    return outcome()


if __name__ == "__main__":
    sys.exit(main())
