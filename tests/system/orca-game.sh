#!/usr/bin/env bash
# The game played with Debian's Orca by keys alone (orca_game.py), under Xvfb and openbox, a D-Bus
# session of its own and an accessibility bus of its own. Everything started here ends on the way
# out, and the whole run has a time limit of its own.
#
# Orca 43 ends itself when `pgrep -u UID -x orca` finds another Orca of the same user. So the run
# goes into a PID namespace with a /proc of its own, which shows it none, made in the first way
# that this machine allows:
#   - as root (it needs CAP_SYS_ADMIN);
#   - as root whose / is not a mount point (a plain chroot): the mounts' propagation is left as it
#     is, and unshare makes the new /proc private before it mounts it, so nothing reaches the host;
#   - in a user namespace of its own, as any user, again also for a plain chroot.
# Where no namespace can be made (a container without CAP_SYS_ADMIN whose seccomp profile forbids
# user namespaces, or a kernel that allows none), it runs here directly when no Orca of the user
# runs. Only when neither can be does it skip, with its reason (status 77); with
# QUORBIN_NO_SKIPS=1, as CI sets it, that is a failure.
# Usage: orca-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 3 ]] || { echo "usage: orca-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER" >&2; exit 2; }
quorbin=$1 python3=$2 bus_launcher=$3
limit=150

# A /proc of the namespace's own over the one it was made with. The mount point is made private
# first, so that the new mount cannot spread to the mounts the namespace shares them with; where it
# cannot be (no /proc mounted), nothing is mounted and the way fails.
own_proc='mount --make-private /proc && mount -t proc -o nosuid,noexec,nodev proc /proc'

case ${QUORBIN_ORCA_STAGE:-} in
'')
    export QUORBIN_ORCA_STAGE=namespace
    # Each way: unshare's options, and whether /proc is mounted inside rather than by unshare, which
    # would make / private first and so fails where / is not a mount point.
    ways=("--pid --fork --mount-proc" "--mount --propagation unchanged --pid --fork;proc"
        "--user --map-root-user --pid --fork --mount-proc"
        "--user --map-root-user --mount --propagation unchanged --pid --fork;proc")
    for way in "${ways[@]}"; do
        read -r -a options <<<"${way%;proc}"
        probe=(true)
        if [[ $way == *";proc" ]]; then
            export QUORBIN_ORCA_PROC=1
            probe=(sh -c "$own_proc")
        fi
        # The namespace's first process is this script again; when it ends, the kernel ends every
        # process left in the namespace.
        if unshare "${options[@]}" -- "${probe[@]}" 2>/dev/null; then
            exec timeout --kill-after=5 "$limit" unshare "${options[@]}" -- bash "$0" "$@"
        fi
        unset QUORBIN_ORCA_PROC
    done
    why="no PID namespace can be made here ($(unshare --user --map-root-user --pid --fork -- true 2>&1 | head -n 1 || true))"
    if ! pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "$why: the game is played with Orca outside one, as no other Orca of this user runs" >&2
        exec timeout --kill-after=5 "$limit" bash "$0" "$@"
    fi
    why+=", and another Orca of this user runs, which would end the test's own"
    if [[ ${QUORBIN_NO_SKIPS:-} == 1 ]]; then
        echo "FAILED: $why" >&2
        exit 1
    fi
    echo "SKIPPED: $why" >&2
    exit 77
    ;;
namespace)
    if [[ ${QUORBIN_ORCA_PROC:-} ]]; then
        sh -c "$own_proc" || exit 1
    fi
    export QUORBIN_ORCA_STAGE=session
    exec dbus-run-session -- bash "$0" "$@"
    ;;
esac

work=$(mktemp -d)
pids=()
cleanup() {
    for ((n = ${#pids[@]} - 1; n >= 0; n--)); do kill "${pids[n]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [[ ${QUORBIN_ORCA_KEEP:-} ]]; then cp -r "$work" "$QUORBIN_ORCA_KEEP"; fi
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xserver.sh
source "$here/xserver.sh"
fail() { echo "$*" >&2; exit 1; }

# Orca's settings, the game's and every other program's: fresh, in the run's own home.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$HOME"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0

start_xvfb 1024x768 || exit 1
pids+=("$xvfb_pid")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager up before the game's window, so that it maps the window it takes over, and
# with its list of what it supports, where xdotool looks for the active window.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
for _ in $(seq 100); do wm_ready && break; sleep 0.1; done
wm_ready || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

# The game first, its first screen drawn before the accessibility bus exists: Qt's bridge joins the
# bus later, as it does whenever it connects after the window is up, and the screen reader starts
# from what shows at that moment.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$quorbin" 2>"$work/game.log" &
game=$!
pids+=("$game")
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^QUORBIN - ' >/dev/null 2>&1 && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^QUORBIN - ' >/dev/null 2>&1 || { cat "$work/game.log" >&2; fail "the game's window did not show"; }

start_a11y_bus "$bus_launcher" || exit 1
pids+=("$a11y_bus_pid")

"$python3" "$here/orca-run.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
pids+=($!)

status=0
"$python3" "$here/orca_game.py" "$work/orca.log" || status=$?
if ! kill -0 "$game" 2>/dev/null; then
    echo "the game ended during the run:" >&2
    cat "$work/game.log" >&2
    status=1
fi
exit "$status"
