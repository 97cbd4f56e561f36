# Sourced by the tests that play with Orca (orca-game.sh, orca-web-game.sh); not run by itself.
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

# A /proc of the namespace's own over the one it was made with. The mount point is made private
# first, so that the new mount cannot spread to the mounts the namespace shares them with; where it
# cannot be (no /proc mounted), nothing is mounted and the way fails.
own_proc='mount --make-private /proc && mount -t proc -o nosuid,noexec,nodev proc /proc'

# own_session_bus COMMAND...: runs COMMAND in a D-Bus session of its own, then returns its status.
# The bus starts on demand what the machine's session services offer, but no desktop portal:
# Chromium asks the session for xdg-desktop-portal, which starts xdg-document-portal, and that
# mounts a FUSE folder at $XDG_RUNTIME_DIR/doc that the test could not remove (and that outlives
# it where the run has no mount namespace of its own). The bus's settings and its folder of
# services, links to the machine's own, go in a folder of their own, removed afterwards.
own_session_bus() {
    local bus dir file name status=0 dirs
    bus=$(mktemp -d)
    mkdir "$bus/services"
    IFS=: read -r -a dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    for dir in "${dirs[@]}"; do
        for file in "$dir"/dbus-1/services/*.service; do
            [[ -f $file ]] || continue
            name=$(sed -n 's/^Name=//p' "$file" | head -n 1)
            case $name in
            org.freedesktop.portal.* | org.freedesktop.impl.portal.*) continue ;;
            esac
            [[ -e $bus/services/${file##*/} ]] || ln -s "$file" "$bus/services/${file##*/}"
        done
    done
    cat >"$bus/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bus/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-run-session --config-file="$bus/session.conf" -- "$@" || status=$?
    rm -rf "$bus"
    return "$status"
}

# in_orca_namespace LIMIT SCRIPT ARG...: runs SCRIPT again with its arguments, first in a PID
# namespace of its own under a time limit of LIMIT seconds, then there in a D-Bus session of its
# own (own_session_bus); returns only in that last run, where the test itself goes on.
in_orca_namespace() {
    local limit=$1
    shift
    case ${QUORBIN_ORCA_STAGE:-} in
    '')
        export QUORBIN_ORCA_STAGE=namespace
        # Each way: unshare's options, and whether /proc is mounted inside rather than by unshare,
        # which would make / private first and so fails where / is not a mount point.
        local ways=("--pid --fork --mount-proc" "--mount --propagation unchanged --pid --fork;proc"
            "--user --map-root-user --pid --fork --mount-proc"
            "--user --map-root-user --mount --propagation unchanged --pid --fork;proc")
        local way options probe why
        for way in "${ways[@]}"; do
            read -r -a options <<<"${way%;proc}"
            probe=(true)
            if [[ $way == *";proc" ]]; then
                export QUORBIN_ORCA_PROC=1
                probe=(sh -c "$own_proc")
            fi
            # The namespace's first process is the script again; when it ends, the kernel ends
            # every process left in the namespace.
            if unshare "${options[@]}" -- "${probe[@]}" 2>/dev/null; then
                exec timeout --kill-after=5 "$limit" unshare "${options[@]}" -- bash "$@"
            fi
            unset QUORBIN_ORCA_PROC
        done
        why="no PID namespace can be made here ($(unshare --user --map-root-user --pid --fork -- true 2>&1 | head -n 1 || true))"
        if ! pgrep -u "$(id -u)" -x orca >/dev/null; then
            echo "$why: the game is played with Orca outside one, as no other Orca of this user runs" >&2
            exec timeout --kill-after=5 "$limit" bash "$@"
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
        own_session_bus bash "$@"
        exit
        ;;
    esac
}
