#!/usr/bin/env bash
# The window moved between two monitors of different scale keeps its size in pixels: on an Xvfb
# screen split into a monitor of scale 1 and one of scale 2 (Qt's QT_SCREEN_SCALE_FACTORS, as X11
# sessions with mixed scaling set it), under openbox, the game moved to the right monitor and back
# must be an X window of 776 × 374 device pixels times the monitor's scale, with size hints to
# match and the game's screen reaching its bottom-right corner; its pixels on the right monitor
# are those of a game started at scale 2, back on the left those it had there at first, and the
# hand pointer is drawn for each monitor. Everything started here ends on the way out, and the
# whole run has a time limit of its own.
# Usage: monitor-move.sh QUORBIN
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: monitor-move.sh QUORBIN" >&2; exit 2; }
quorbin=$1
here=$(cd "$(dirname "$0")" && pwd)

if [[ ${QUORBIN_IN_SESSION:-} != 1 ]]; then
    export QUORBIN_IN_SESSION=1
    exec timeout --kill-after=5 40 dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for ((n = ${#pids[@]} - 1; n >= 0; n--)); do kill "${pids[n]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# shellcheck source=xserver.sh
source "$here/xserver.sh"
fail() {
    echo "$*" >&2
    if [[ -s $work/game.log ]]; then
        echo "the game wrote on stderr:" >&2
        tail -n 20 "$work/game.log" >&2
    fi
    exit 1
}

# The scales and the pointer's size come from here alone, not from the caller's session.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_USE_PHYSICAL_DPI QT_FONT_DPI \
    QT_SCALE_FACTOR_ROUNDING_POLICY XCURSOR_SIZE XCURSOR_THEME
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"

# The server never resets: the monitors are its state, which a reset would drop.
start_xvfb 3840x1080 || exit 1
pids+=("$xvfb_pid")

# Two monitors side by side, the right one with twice the density.
xrandr --setmonitor L 1920/508x1080/286+0+0 none
xrandr --setmonitor R 1920/254x1080/143+1920+0 none
[[ $(xrandr --listmonitors | head -n 1) == "Monitors: 3" ]] || fail "the two monitors were not set: $(xrandr --listmonitors)"

openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do wmctrl -m > /dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m > /dev/null 2>&1 || fail "openbox did not start"

# The game's X window: the one of process $1 with the game's title.
window_of() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --all --pid "$1" --name '^QUORBIN - ' 2> /dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="L=1;R=2;screen=1" "$quorbin" 2> "$work/game.log" &
game=$!
pids+=("$game")
window=$(window_of "$game") || fail "no window within 10 s"

# The X window's size, its minimum and maximum size hints, and the colour near its bottom-right
# corner, inside the outline of the screen shown.
state() {
    local size hints corner
    size=$(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    hints=$(xprop -id "$1" WM_NORMAL_HINTS |
        awk '/minimum size:/ {min = $(NF-2) "x" $NF} /maximum size:/ {max = $(NF-2) "x" $NF} END {print min, max}')
    corner=$(import -window "$1" -gravity SouthEast -crop 1x1+4+4 -depth 8 txt:- 2> /dev/null |
        grep -oE '#[0-9A-F]{6}' | head -n 1)
    echo "$size min $(cut -d' ' -f1 <<< "$hints") max $(cut -d' ' -f2 <<< "$hints") corner $corner"
}
# The window $1 at size $2, the screen's colour $3 filling it to its corner.
expect() {
    local want="$2 min $2 max $2 corner $3" now= end=$((SECONDS + 5))
    while ((SECONDS < end)); do
        now=$(state "$1")
        [[ $now == "$want" ]] && return 0
        sleep 0.1
    done
    fail "$4: the window is $now, not $want"
}
# The pointer over the first of the play screen's two options on the right (a control that
# always shows the hand) at scale $1 is the hand drawn for that scale: 32 pixels square with its
# hot spot at (12, 1), times the scale.
expect_hand() {
    local want="$((32 * $1))x$((32 * $1))+$((12 * $1))+$1" now= end=$((SECONDS + 5))
    while ((SECONDS < end)); do
        xdotool mousemove --window "$window" $((545 * $1)) $((228 * $1))
        now=$(/usr/bin/python3 "$here/pointer-image.py") || fail "the pointer could not be read"
        [[ $now == "$want" ]] && return 0
        xdotool mousemove --window "$window" $((545 * $1 + 1)) $((228 * $1))
        sleep 0.1
    done
    fail "$2: the pointer over the option is $now, not the hand $want"
}
# The pixels of window $1 into $2.
shoot() { import -window "$1" -depth 8 "$2" 2> /dev/null || fail "no picture of the window"; }
# Window $1 drawn as picture $2, read again while a repaint may still be on its way; $3 says when.
same_as() {
    local diff=
    for _ in $(seq 20); do
        shoot "$1" "$work/now.png"
        diff=$(compare -metric AE "$2" "$work/now.png" null: 2>&1) && return 0
        sleep 0.1
    done
    fail "$3: $diff pixels differ"
}

# ENTRA of the start screen of window $1 at scale $2, and the play screen that follows, its
# orange reaching the corner: the play screen shows the dice's and the score buttons' pictures.
enter() {
    expect "$1" "$((776 * $2))x$((374 * $2))" "$green" "$3, the start screen"
    xdotool mousemove --window "$1" $((500 * $2)) $((96 * $2)) click 1
    expect "$1" "$((776 * $2))x$((374 * $2))" "$orange" "$3, the play screen after ENTRA"
}
green='#00C000' orange='#FF8000'

enter "$window" 1 "on the monitor of scale 1"
expect_hand 1 "on the monitor of scale 1"
shoot "$window" "$work/left.png"

wmctrl -i -r "$window" -e 0,2400,200,-1,-1
expect "$window" 1552x748 "$orange" "moved to the monitor of scale 2"
expect_hand 2 "moved to the monitor of scale 2"

# A game drawn at scale 2 from the start, on the left monitor, clear of the first.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$quorbin" 2>> "$work/game.log" &
fresh=$!
pids+=("$fresh")
fresh_window=$(window_of "$fresh") || fail "no window of the game at scale 2 within 10 s"
wmctrl -i -r "$fresh_window" -e 0,0,0,-1,-1
# Each picture is read from the server, so the two windows must not overlap.
right_of() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $NF} /Width:/ {w = $2} END {print x + w}'; }
left_of() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print $NF}'; }
for _ in $(seq 50); do
    (($(right_of "$fresh_window") <= $(left_of "$window"))) && break
    sleep 0.1
done
(($(right_of "$fresh_window") <= $(left_of "$window"))) || fail "the game at scale 2 was not moved clear of the first"
enter "$fresh_window" 2 "the game started at scale 2"
shoot "$fresh_window" "$work/fresh.png"
kill "$fresh"
wait "$fresh" 2> /dev/null || true
unset 'pids[-1]'
same_as "$window" "$work/fresh.png" "moved to the monitor of scale 2, against a game started at scale 2"

wmctrl -i -r "$window" -e 0,200,200,-1,-1
expect "$window" 776x374 "$orange" "moved back to the monitor of scale 1"
expect_hand 1 "moved back to the monitor of scale 1"
same_as "$window" "$work/left.png" "moved back to the monitor of scale 1, against the window there at first"
echo "the window kept 776 x 374 pixels on both monitors, both ways, drawn and pointed for each"
