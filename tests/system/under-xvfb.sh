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
# shellcheck source=xserver.sh
source "$(dirname "$0")/xserver.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

start_xvfb 2400x1200 || exit 1
xvfb=$xvfb_pid
export QT_QPA_PLATFORM=xcb

"$@"
