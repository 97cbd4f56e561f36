#!/usr/bin/env bash
# The game played with Debian's Orca by keys alone (orca_game.py), under Xvfb and openbox, a D-Bus
# session of its own and an accessibility bus of its own. Everything started here ends on the way
# out, and the whole run has a time limit of its own.
# It runs in a PID namespace of its own where it can (orca-namespace.sh).
# Usage: orca-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 3 ]] || { echo "usage: orca-game.sh QUORBIN PYTHON3 AT_SPI_BUS_LAUNCHER" >&2; exit 2; }
quorbin=$1 python3=$2 bus_launcher=$3
limit=150

# shellcheck source=orca-namespace.sh
source "$here/orca-namespace.sh"
in_orca_namespace "$limit" "$0" "$@"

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

start_openbox || exit 1
pids+=("$openbox_pid")

# The game first, its first screen drawn before the accessibility bus exists: Qt's bridge joins the
# bus later, as it does whenever it connects after the window is up, and the screen reader starts
# from what shows at that moment.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$quorbin" 2>"$work/game.log" &
game=$!
pids+=("$game")
# The wait is measured in seconds of the clock, not in rounds: on a busy machine each round's
# xdotool takes a while itself.
window_wait=20
window_shown() { xdotool search --onlyvisible --name '^QUORBIN - ' >/dev/null 2>&1; }
shown_by=$((SECONDS + window_wait))
until window_shown; do
    kill -0 "$game" 2>/dev/null || break
    ((SECONDS < shown_by)) || break
    sleep 0.1
done
if ! window_shown; then
    cat "$work/game.log" >&2
    if kill -0 "$game" 2>/dev/null; then state="the game still runs"; else state="the game has ended"; fi
    echo "the windows on the display: $(xdotool search --name . getwindowname %@ 2>/dev/null | paste -sd '|' -)" >&2
    fail "the game's window did not show: no visible window named 'QUORBIN - ...' within $window_wait s of its start ($state)"
fi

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
