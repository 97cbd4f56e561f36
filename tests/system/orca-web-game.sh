#!/usr/bin/env bash
# The web edition played with Debian's Orca by keys alone (orca_web_game.py), in Debian's Chromium
# (not headless) under Xvfb and openbox, a D-Bus session of its own and an accessibility bus of its
# own, the page served as `make web-run` serves it. Everything started here ends on the way out,
# and the whole run has a time limit of its own.
# It runs in a PID namespace of its own where it can (orca-namespace.sh).
# Usage: orca-web-game.sh WEB_DIR PYTHON3 AT_SPI_BUS_LAUNCHER CHROMIUM TOOLS_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 5 ]] || { echo "usage: orca-web-game.sh WEB_DIR PYTHON3 AT_SPI_BUS_LAUNCHER CHROMIUM TOOLS_DIR" >&2; exit 2; }
web_dir=$1 python3=$2 bus_launcher=$3 chromium=$4 tools=$5
limit=200

# shellcheck source=orca-namespace.sh
source "$here/orca-namespace.sh"
in_orca_namespace "$limit" "$0" "$@"

[[ -f $web_dir/index.html ]] || { echo "no web edition in $web_dir (make web)" >&2; exit 1; }
work=$(mktemp -d)
pids=()
# Chromium's processes, each in the group of its first: ended as a group.
groups=()
cleanup() {
    local status=$? mount left=0
    for ((n = ${#groups[@]} - 1; n >= 0; n--)); do kill -- "-${groups[n]}" 2>/dev/null || true; done
    for ((n = ${#pids[@]} - 1; n >= 0; n--)); do kill "${pids[n]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # A file system that a program of the run mounted in its folder (a portal's FUSE folder at
    # runtime/doc) fails the run, named, and is unmounted so that the folder can go.
    while read -r mount; do
        echo "left mounted by the run: $mount" >&2
        fusermount -u "$mount" 2>/dev/null || umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
        left=1
    done < <(awk -v d="$work/" 'index($2, d) == 1 {print $2}' /proc/mounts | sort -r)
    if [[ ${QUORBIN_ORCA_KEEP:-} ]]; then cp -r "$work" "$QUORBIN_ORCA_KEEP"; fi
    rm -rf "$work"
    ((left == 0)) || exit 1
    exit "$status"
}
trap cleanup EXIT
# shellcheck source=xserver.sh
source "$here/xserver.sh"
fail() { echo "$*" >&2; exit 1; }

# serve_web FOLDER: serves FOLDER on 127.0.0.1 with the server of `make web-run` (tools/webserve.py),
# on a free port; the page's address goes into web_url, the server's process id into web_server_pid.
serve_web() {
    /usr/bin/python3 -u -c '
import signal, sys
sys.path.insert(0, sys.argv[1])
import webserve
print(webserve.Server(sys.argv[2]).url, flush=True)
signal.pause()' "$here/../../tools" "$1" >"$work/server.log" 2>&1 &
    web_server_pid=$!
    server_url() { grep -o '^http://127.0.0.1:[0-9]*/$' "$work/server.log" 2>/dev/null | head -n 1; }
    wait_until server_url >/dev/null || { cat "$work/server.log" >&2; echo "the web server did not start" >&2; return 1; }
    web_url=$(server_url)
}

# Orca's settings, the browser's and every other program's: fresh, in the run's own home.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home TMPDIR=$work/tmp
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$HOME" "$TMPDIR"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0

serve_web "$web_dir" || exit 1
pids+=("$web_server_pid")

start_xvfb 1024x768 || exit 1
pids+=("$xvfb_pid")

start_openbox || exit 1
pids+=("$openbox_pid")

# The accessibility bus before the browser, which asks for it once as it starts.
start_a11y_bus "$bus_launcher" || exit 1
pids+=("$a11y_bus_pid")

# Orca before the browser, so that it hears the browser's window come and the page load, as a
# player who opens the page with the screen reader on.
"$python3" "$here/orca-run.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 300); do grep -q 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null && break; sleep 0.1; done

# A profile of the run's own, as a first run leaves it: no offer to translate the Italian page,
# no welcome, no question of the default browser; nothing fetched, as this machine may reach no
# network, and no sound device asked for.
profile=$work/chromium
mkdir -p "$profile/Default"
cat >"$profile/Default/Preferences" <<'JSON'
{"translate": {"enabled": false}, "browser": {"has_seen_welcome_page": true, "check_default_browser": false},
 "profile": {"exit_type": "Normal", "exited_cleanly": true}, "session": {"restore_on_startup": 5}}
JSON
touch "$profile/First Run"
# shellcheck disable=SC2054 # the features are one argument, a list with commas
options=(--force-renderer-accessibility --no-first-run --no-default-browser-check --user-data-dir="$profile"
    --disable-background-networking --disable-component-update --disable-sync --disable-quic
    --disable-features=Translate,MediaRouter --disable-extensions --mute-audio --password-store=basic
    --remote-debugging-port=0 --window-position=0,0 --window-size=1000,700)
[[ $(id -u) -ne 0 ]] || options+=(--no-sandbox)
setsid "$chromium" "${options[@]}" "$web_url" >"$work/chromium.log" 2>&1 &
groups+=($!)

"$python3" "$here/orca_web_game.py" "$work/orca.log" "$profile" "$web_url" "$tools" || {
    status=$?
    echo "--- chromium's last lines:" >&2
    tail -n 20 "$work/chromium.log" >&2
    exit "$status"
}
