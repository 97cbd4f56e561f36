"""Runs a browser for the web driver so that none of its processes outlives the driver.

    browserguard.py TMPDIR -- BROWSER [ARGUMENT ...]

The driver starts this in a session of its own, with a pipe on standard input that the driver
alone holds open. The guard makes the browser's profile folder in TMPDIR and a short scratch
folder for the browser's own TMPDIR, writes them as one JSON line on standard output, and starts
the browser (its standard error the guard's own, `--user-data-dir=PROFILE` added) once a line
comes on standard input. The guard is the subreaper of everything the browser starts, so that
its helpers that leave their parent (a crash handler forks twice and starts a session of its
own) still end here. When the driver closes the pipe, however the driver ends, even by SIGKILL,
the guard asks the browser to end, ends every process left, removes both folders and exits;
when the browser ends first, the guard writes how on standard output, as a JSON line, and does
the same.
"""

import contextlib
import ctypes
import json
import os
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_PDEATHSIG, PR_SET_CHILD_SUBREAPER = 1, 36
# How long the browser may take to end when asked, before every process left is killed.
END_SECONDS = 5
# A Unix socket's path holds at most 107 bytes. Chromium keeps its singleton socket at
# TMPDIR/.org.chromium.Chromium.XXXXXX/SingletonSocket: a scratch folder whose path is longer
# than what is left is made in /tmp instead.
SOCKET_PATH_MAX = 107
SOCKET_TAIL = len("/.org.chromium.Chromium.XXXXXX/SingletonSocket")

libc = ctypes.CDLL(None, use_errno=True)


def prctl(option, value):
    if libc.prctl(option, ctypes.c_ulong(value), 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))


def scratch_folder(tmpdir):
    """A new folder for the browser's own TMPDIR: in `tmpdir` if a socket path fits in it."""
    folder = tempfile.mkdtemp(prefix="quorbin-tmp-", dir=tmpdir)
    if len(os.fsencode(folder)) + SOCKET_TAIL <= SOCKET_PATH_MAX:
        return folder
    os.rmdir(folder)
    return tempfile.mkdtemp(prefix="quorbin-tmp-", dir="/tmp")


def children():
    """The processes whose parent this process is, zombies included."""
    me = str(os.getpid())
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue  # gone meanwhile
        if fields[1].decode() == me:
            found.append(int(entry))
    return found


def end_everything():
    """Kills every process under this one and reaps it. A process whose parent is killed comes
    to this subreaper, and is killed in the next round, until none is left."""
    while True:
        for pid in children():
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        try:
            os.waitpid(-1, 0)
        except ChildProcessError:
            return


def how_it_ended(returncode):
    """ "exit status 1", or "killed by SIGKILL"."""
    if returncode >= 0:
        return "exit status %d" % returncode
    try:
        return "killed by " + signal.Signals(-returncode).name
    except ValueError:
        return "killed by signal %d" % -returncode


class AskedToEnd(Exception):
    pass


def asked_to_end(number, frame):
    raise AskedToEnd()


def main(argv):
    if len(argv) < 4 or argv[2] != "--":
        sys.stderr.write("usage: browserguard.py TMPDIR -- BROWSER [ARGUMENT ...]\n")
        return 2
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    # The driver's own end is told by the pipe, not by a signal of its session.
    for s in (signal.SIGINT, signal.SIGHUP, signal.SIGPIPE):
        signal.signal(s, signal.SIG_IGN)
    signal.signal(signal.SIGTERM, asked_to_end)
    folders = []
    try:
        profile = tempfile.mkdtemp(prefix="quorbin-web-", dir=argv[1])
        folders.append(profile)
        scratch = scratch_folder(argv[1])
        folders.append(scratch)
        sys.stdout.write(json.dumps({"profile": profile}) + "\n")
        sys.stdout.flush()
        if not sys.stdin.buffer.readline():
            return 0  # the driver has gone before the browser was started
        # The browser may write files as large as the hard limit allows (its shared memory is
        # made of files too); the driver keeps the limit it was given for its own shots.
        _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (hard, hard))
        try:
            browser = subprocess.Popen(
                argv[3:] + ["--user-data-dir=" + profile],
                stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL,
                env={**os.environ, "TMPDIR": scratch},
                # Should this guard be killed, the browser goes with it.
                preexec_fn=lambda: prctl(PR_SET_PDEATHSIG, signal.SIGKILL),
            )
        except OSError as error:
            sys.stderr.write("browserguard: cannot start %s (%s)\n" % (argv[3], os.strerror(error.errno)))
            return 1
        watched = [sys.stdin.buffer.fileno(), os.pidfd_open(browser.pid)]
        with contextlib.suppress(AskedToEnd):
            while True:
                ready, _, _ = select.select(watched, [], [])
                if watched[1] in ready:
                    status = browser.wait()
                    with contextlib.suppress(OSError):
                        sys.stdout.write(json.dumps({"ended": how_it_ended(status)}) + "\n")
                        sys.stdout.flush()
                    break
                if watched[0] in ready and not os.read(watched[0], 4096):
                    break  # the driver has closed the pipe, or ended
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        if browser.poll() is None:
            browser.send_signal(signal.SIGTERM)
            end = time.monotonic() + END_SECONDS
            while browser.poll() is None and time.monotonic() < end:
                time.sleep(0.02)
        end_everything()
        return 0
    except AskedToEnd:
        return 1  # before the browser was started
    finally:
        for folder in folders:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
