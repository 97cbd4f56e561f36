#!/usr/bin/env bash
# The game writes nothing and reads nothing of the user's: a session of the real program under
# Xvfb, played with xdotool and traced with strace, must create, write, rename or remove no file,
# and open nothing in the home directory. Any other program that opens a window titled
# "QUORBIN - ..." can be checked the same way (the test of this script does).
# Usage: QUORBIN_POINTS=quorbin-points no-files-written.sh PROGRAM [ARG...]
# quorbin-points says where the clicks land, from the window's control table.
set -euo pipefail
limit=40
points=${QUORBIN_POINTS:?QUORBIN_POINTS names the quorbin-points program}

# The whole run in a session bus of its own, as a desktop session has one: without it Qt's
# D-Bus starts a bus itself (dbus-launch, where dbus-x11 is installed), which outlives the game,
# keeps strace waiting and writes files of its own. timeout ends every process of the run.
if [[ -z ${QUORBIN_OWN_BUS:-} ]]; then
    QUORBIN_OWN_BUS=1 timeout -k 5 "$limit" dbus-run-session -- bash "$0" "$@" &
    run=$!
    trap 'kill -TERM "$run" 2>/dev/null' TERM INT
    rc=0
    wait "$run" || rc=$?
    [[ $rc -eq 124 || $rc -eq 137 ]] && echo "no-files-written: stopped after $limit s" >&2
    exit "$rc"
fi

work=$(mktemp -d)
cleanup() {
    kill -TERM ${traced:-} ${xvfb:-} 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# shellcheck source=xserver.sh
source "$(dirname "$0")/xserver.sh"
# The program's own messages go with every failure, so that a crash shows why.
fail() {
    echo "$*" >&2
    if [[ -s $work/stderr ]]; then
        echo "the last lines the program wrote on stderr:" >&2
        tail -n 20 "$work/stderr" >&2
    fi
    exit 1
}
# Whether the window's pixel at its bottom left shows R,G B: green on the start screen, pale
# yellow under the roll buttons of the game screen.
shows() {
    [[ $(import -window "$window" -crop 1x1+20+350 -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*srgb(\([0-9,]*\)).*/\1/p') == "$1" ]]
}

# A desktop session has a runtime directory; without one Qt makes /tmp/runtime-$USER itself.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export HOME=$work/home
mkdir "$HOME"

start_xvfb 1024x768 || exit 1
xvfb=$xvfb_pid
export QT_QPA_PLATFORM=xcb

# strace ends when the last process it follows does; a process that outlives the program would
# keep it waiting, so it has a time-out of its own.
timeout -k 2 25 strace -f -qq -e trace=%file -o "$work/trace" "$@" 2>"$work/stderr" &
traced=$!
window=$(timeout 15 xdotool search --sync --limit 1 --name '^QUORBIN - ') || fail "no window within 15 s"
program=$(xdotool getwindowpid "$window")
# ENTRA; then a throw, a mark, a throw, a category, the face style, NUOVA PARTITA and EXIT. The
# window's pixels say when the game has taken ENTRA, and when it has taken the last click.
at=$("$points" 'Command3(0)' Command1 'Pict(1)' Command1 'Command4(0)' 'Option2(1)' Command5 Command6) ||
    fail "quorbin-points gave no click points"
mapfile -t clicks <<< "$at"
click() { timeout 15 xdotool mousemove --window "$window" $1 click 1 || fail "xdotool could not click"; }
wait_until shows 0,192,0 || fail "the window does not show the start screen"
click "${clicks[0]}"
wait_until shows 255,255,128 || fail "ENTRA did not show the game"
for at in "${clicks[@]:1}"; do click "$at"; done
wait_until shows 0,192,0 || fail "EXIT did not show the start screen again"
# Closing the program ends the trace, unless something it started outlives it.
kill -TERM "$program" 2>/dev/null || true
rc=0
wait "$traced" || rc=$?
traced=
if [[ $rc -eq 124 || $rc -eq 137 ]]; then
    fail "the trace did not end: a process the program started outlived it. Programs started:
$(grep -oE 'execve\("[^"]*"' "$work/trace" | sort -u)"
fi

# Successful calls that would leave something on disk.
written=$(grep -vE '= -1 ' "$work/trace" |
    grep -E ' (open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)| (mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|creat|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat)\(' |
    grep -vE '"/dev/(null|tty|dri/[^"]*)"' || true)
# Successful opens of anything in the home directory.
read=$(grep -vE '= -1 ' "$work/trace" | grep -E ' (open|openat|openat2)\(' | grep -F "\"$HOME" || true)
calls=$(wc -l < "$work/trace")
if [[ -n $written || -n $read ]]; then
    [[ -n $written ]] && printf 'the program changed files:\n%s\n' "$written"
    [[ -n $read ]] && printf 'the program read files of the user:\n%s\n' "$read"
    fail "no-files-written: the program left a trace on disk or in the home directory"
fi
echo "no file created or written, nothing of the user's read ($calls file calls traced)"
