#!/usr/bin/env bash
# Runs a program on an X server of its own (Xvfb, large enough for the window at scale 3), in a
# session bus of its own, as the window's tests that read pixels back from a display server need.
# Everything started here ends on the way out, and the whole run has a time limit of its own.
# Usage: under-xvfb.sh PROGRAM [ARG...]
set -euo pipefail
limit=40

if [[ ${QUORBIN_IN_SESSION:-} != 1 ]]; then
    export QUORBIN_IN_SESSION=1
    exec timeout --kill-after=5 "$limit" dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# -noreset: a server that resets when its last client leaves (the accessibility bus's launcher
# comes and goes) can refuse the program that connects next. The display number is read once its
# line is whole: Xvfb may write the digits and the newline apart.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 2400x1200x24 -nolisten tcp -noreset 2>/dev/null &
xvfb=$!
exec 3>&-
number=
for _ in $(seq 200); do read -r number < "$work/display" && break; number=; sleep 0.1; done
[[ -n $number ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number QT_QPA_PLATFORM=xcb

"$@"
