#!/usr/bin/env bash
# The game writes nothing and reads nothing of the user's: a session of the real program under
# Xvfb, played with xdotool and traced with strace, must create, write, rename or remove no file,
# and open nothing in the home directory.
# Usage: no-files-written.sh QUORBIN
set -euo pipefail
quorbin=$1
work=$(mktemp -d)
trap 'kill "${game:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# A desktop session has a runtime directory; without one Qt makes /tmp/runtime-$USER itself.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export HOME=$work/home
mkdir "$HOME"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

strace -f -qq -e trace=%file -o "$work/trace" "$quorbin" 2>/dev/null &
game=$!
# ENTRA, a throw, a mark, a throw, a category, the face style, NUOVA PARTITA, EXIT.
clicks=("500 90" "100 228" "184 81" "100 228" "640 36" "480 252" "100 268" "100 308")
args=(search --sync --name '^QUORBIN - ')
for at in "${clicks[@]}"; do args+=(mousemove --window %1 $at click 1 sleep 0.1); done
xdotool "${args[@]}"
sleep 0.5
# Closing ends the traced game; strace follows it out.
pkill -TERM -P "$game" || true
wait "$game" 2>/dev/null || true

# Successful calls that would leave something on disk.
written=$(grep -vE '= -1 ' "$work/trace" |
    grep -E ' (open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)| (mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|creat|truncate|symlink|symlinkat|link|linkat|chmod|fchmodat)\(' |
    grep -vE '"/dev/(null|tty|dri/[^"]*)"' || true)
# Successful opens of anything in the home directory.
read=$(grep -vE '= -1 ' "$work/trace" | grep -E ' (open|openat|openat2)\(' | grep -F "\"$HOME" || true)
calls=$(wc -l < "$work/trace")
if [[ -n $written || -n $read ]]; then
    [[ -n $written ]] && printf 'quorbin changed files:\n%s\n' "$written"
    [[ -n $read ]] && printf 'quorbin read files of the user:\n%s\n' "$read"
    exit 1
fi
echo "no file created or written, nothing of the user's read ($calls file calls traced)"
