#!/usr/bin/env bash
# The game under Xvfb with its accessibility always on, in a D-Bus session of its own with its own
# accessibility bus, played by a real AT-SPI client (atspi_game.py). Everything started here is
# ended on the way out, and the whole run has a time limit of its own.
# Usage: atspi-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER
# PYTHON3 is the system's python3 (the one pyatspi is installed for).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 3 ]] || { echo "usage: atspi-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER" >&2; exit 2; }
quorbin=$1 python3=$2 bus_launcher=$3

if [[ ${QUORBIN_IN_SESSION:-} != 1 ]]; then
    export QUORBIN_IN_SESSION=1
    exec timeout --kill-after=5 40 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for ((n = ${#pids[@]} - 1; n >= 0; n--)); do kill "${pids[n]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xserver.sh
source "$here/xserver.sh"
fail() { echo "$*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$HOME"

start_xvfb 1024x768 || exit 1
pids+=("$xvfb_pid")

start_a11y_bus "$bus_launcher" || exit 1
pids+=("$a11y_bus_pid")

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$quorbin" 2>"$work/game.log" &
game=$!
pids+=("$game")

status=0
"$python3" "$here/atspi_game.py" || status=$?
if ! kill -0 "$game" 2>/dev/null; then
    echo "the game ended during the run:" >&2
    status=1
fi
if ((status != 0)); then
    echo "the game's messages:" >&2
    cat "$work/game.log" >&2
fi
exit "$status"
