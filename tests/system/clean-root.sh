#!/usr/bin/env bash
# The project on a fresh Debian 12 machine: builds a minimal root with debootstrap (minbase plus
# make, g++ and git), clones the project's last commit into it, runs `make run` there on Qt's
# offscreen platform until the game has run for a few seconds, lists what that installed, then
# runs `make test` there. Fails if `make run` installed anything of setup/developer-packages.txt,
# if the game did not start, or if `make test` failed. The root is removed afterwards, whatever
# happened. Needs root; uses the host's Debian mirror and apt sources.
# Usage: clean-root.sh   (JOBS=N for the builds in the root, KEEP_ROOT=1 to keep the root)
set -euo pipefail
src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse HEAD)
jobs=${JOBS:-$(nproc)}
fail() { echo "clean-root: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, chroot, mount)"
command -v debootstrap > /dev/null || fail "needs debootstrap (setup/developer-packages.txt)"

# The host's Debian mirror: the first URI of a source that carries bookworm.
sources=/etc/apt/sources.list.d/debian.sources
mirror=
if [[ -f $sources ]]; then
    mirror=$(awk '/^URIs:/ {uri = $2} /^Suites:/ {for (i = 2; i <= NF; i++) if ($i == "bookworm") print uri}
                  /^$/ {uri = ""}' "$sources" | head -n 1)
fi
if [[ -z $mirror && -f /etc/apt/sources.list ]]; then
    mirror=$(awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list)
fi
mirror=${mirror:-http://deb.debian.org/debian}

work=$(realpath "$(mktemp -d "${TMPDIR:-/var/tmp}/quorbin-clean-root.XXXXXX")")
root=$work/root
mkdir "$root"
log=$work/debootstrap.log

# Ends every process whose root is the new root, unmounts what was mounted in it, innermost
# first, and removes it only when nothing is mounted there any more.
cleanup() {
    local rc=$? p m
    trap - EXIT TERM INT
    # Every step of the clean-up is tried, whatever an earlier one did.
    set +e
    [[ -n ${step:-} ]] && kill -TERM "$step" 2>/dev/null
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2>/dev/null) == "$root" ]] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    sleep 0.2
    for m in $(awk -v r="$root/" 'index($2, r) == 1 {print $2}' /proc/mounts | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
    if awk -v r="$root/" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/mounts; then
        echo "clean-root: $root still has mounts; not removed" >&2
        rc=1
    elif [[ -n ${KEEP_ROOT:-} ]]; then
        echo "clean-root: kept $root"
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# The long steps run in the background, so that a signal ends them at once rather than after them.
background() {
    "$@" &
    step=$!
    wait "$step"
}

started=$SECONDS
phase() { printf 'clean-root: %s done, %d s from the start\n' "$1" $((SECONDS - started)); }

echo "clean-root: Debian 12 minbase from $mirror in $root "
background debootstrap --variant=minbase --include=make,g++,git \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg bookworm "$root" "$mirror" > "$log" 2>&1 ||
    { tail -n 20 "$log" >&2; fail "debootstrap failed"; }
phase "debootstrap"

# The host's Debian sources (updates and security too), and its name server.
if [[ -f $sources ]]; then
    cp "$sources" "$root/etc/apt/sources.list.d/debian.sources"
    rm -f "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
[[ -c $root/dev/null ]] || mount --bind /dev "$root/dev"
mkdir -p "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

git clone -q "$src" "$root/root/quorbin"
git -C "$root/root/quorbin" checkout -q "$commit"
echo "clean-root: cloned $commit"

inside() {
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        TERM=dumb JOBS="$jobs" chroot "$root" bash -c "cd /root/quorbin && $1"
}
inside "dpkg-query -W -f='\${Package}\n' | sort" > "$work/before"

# `make run` as a player types it. No Qt platform ends the game by itself, so it runs on the
# offscreen platform and is ended once it has been up for three seconds.
cat > "$root/root/run-game.sh" <<'EOF'
set -u
QT_QPA_PLATFORM=offscreen make run JOBS="$JOBS" > /root/make-run.log 2>&1 &
make=$!
game=
while kill -0 "$make" 2>/dev/null; do
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == /root/quorbin/build/quorbin ]] && game=${p#/proc/}
    done
    [[ -n $game ]] && break
    sleep 1
done
if [[ -z $game ]]; then
    tail -n 30 /root/make-run.log >&2
    echo "make run ended without starting the game" >&2
    exit 1
fi
sleep 3
kill -0 "$game" 2>/dev/null || { tail -n 30 /root/make-run.log >&2; echo "the game did not stay up" >&2; exit 1; }
kill -TERM "$game"
wait "$make"
echo "the game started and ran until it was ended"
EOF
background inside "bash /root/run-game.sh" || fail "make run failed"
phase "make run"

inside "dpkg-query -W -f='\${Package}\n' | sort" > "$work/after"
mapfile -t installed < <(comm -13 "$work/before" "$work/after")
echo "clean-root: make run installed ${#installed[@]} packages:"
printf '%s ' "${installed[@]}" | fold -s -w 96 | sed 's/^/    /'; echo
mapfile -t developer < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$src/setup/developer-packages.txt" | sort -u)
mapfile -t wrong < <(comm -12 <(printf '%s\n' "${installed[@]}" | sort -u) <(printf '%s\n' "${developer[@]}"))
[[ ${#wrong[@]} -eq 0 ]] || fail "make run installed packages of the developers' list: ${wrong[*]}"

background inside "make test JOBS=$jobs" > "$work/make-test.log" 2>&1 ||
    { tail -n 60 "$work/make-test.log" >&2; fail "make test failed in the root"; }
grep -E '^(Installing:|[0-9]+% tests passed)' "$work/make-test.log" | sed 's/^/clean-root: /'
phase "make test"
echo "clean-root: a fresh Debian 12 root plays with the player's list and passes make test"
