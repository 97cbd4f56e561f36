# Sourced by the system tests that run programs on an X server of their own; not run by itself.

# start_xvfb WIDTHxHEIGHT: starts Xvfb with one screen of that size and exports DISPLAY; the
# display number goes through a file in the caller's $work folder, the server's process id into
# xvfb_pid. The server never resets, as a desktop's does not: one that resets when its last client
# leaves (the accessibility bus's launcher comes and goes) can refuse the program that connects
# next. The number is read once its line is whole, as Xvfb may write the digits and the newline
# apart. On failure the server is ended here and the status is 1.
start_xvfb() {
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    exec 3>&-
    local number= _
    for _ in $(seq 400); do
        read -r number < "$work/display" && break
        number=
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -z $number ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$number
}

# wait_until COMMAND...: runs the command until it succeeds, for ten seconds at most.
wait_until() {
    local end=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

# start_a11y_bus LAUNCHER: the session's accessibility bus, launched by LAUNCHER (Debian's
# at-spi-bus-launcher) once the X server runs; its process id goes into a11y_bus_pid. What the
# session bus starts on demand (the launcher itself, should a client ask for the bus first, and the
# registry that turns a screen reader's keys into X events) takes the session bus's activation
# environment, not this shell's: without DISPLAY there, such a registry reaches no X server, and
# every key it is asked to type is lost without a word. So the environment goes to the session bus
# first, and the wait asks whether the bus has its owner, which starts nothing.
start_a11y_bus() {
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME || return 1
    "$1" --launch-immediately 2>/dev/null &
    a11y_bus_pid=$!
    a11y_bus_owned() {
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
    }
    wait_until a11y_bus_owned || { echo "the accessibility bus did not start" >&2; return 1; }
}

# start_openbox: openbox on the X server, its log in the caller's $work folder, its process id into
# openbox_pid; it returns once the window manager has put up its list of what it supports (where
# xdotool looks for the active window), so that it maps the windows that come after it.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
    wait_until wm_ready || { cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; return 1; }
}
