#!/usr/bin/env bash
# The Debian packages in two clean Debian 12 roots made by debootstrap. In the first, the tree is
# built with packaging/build-package.sh as root, which installs the Build-Depends it finds
# missing: the Build-Depends are complete. In the second, apt installs the .deb built there, the
# package's own test (debian/tests/smoke) starts the game and enters it, and apt purges it; the
# root's files must then be what they were before. Needs root,
# debootstrap and the Debian archive (MIRROR, http://deb.debian.org/debian unless set).
# Usage: check-clean-root.sh
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "check-clean-root.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
# The host's Debian mirror, the first URI of its sources, unless MIRROR is set.
mirror=${MIRROR:-$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2> /dev/null || true)}
mirror=${mirror:-http://deb.debian.org/debian}
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/quorbin-package-root.XXXXXX")")
roots=()

unmount() { # ROOT: ends every process running in it, then unmounts what is mounted there
    local p m
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2> /dev/null) == "$1" ]] && kill -KILL "${p#/proc/}" 2> /dev/null
    done
    sleep 0.2
    for m in $(awk -v r="$1/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
        umount "$m" 2> /dev/null || umount -l "$m"
    done
}
cleanup() {
    local rc=$? root
    trap - EXIT TERM INT
    set +e
    for root in "${roots[@]}"; do unmount "$root"; done
    if awk -v r="$work/" 'index($2, r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
        echo "check-clean-root.sh: still mounted under $work, left in place" >&2
        rc=1
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# A fresh minimal Debian 12 root with the host's apt sources, /proc, /sys and /dev mounted.
make_root() { # ROOT
    roots+=("$1")
    debootstrap --variant=minbase bookworm "$1" "$mirror" > "$1.log" 2>&1 ||
        { tail -n 20 "$1.log" >&2; exit 1; }
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        cp /etc/apt/sources.list.d/debian.sources "$1/etc/apt/sources.list.d/"
        rm -f "$1/etc/apt/sources.list"
    fi
    mount -t proc proc "$1/proc"
    mount -t sysfs sysfs "$1/sys"
    mount --bind /dev "$1/dev"
    mount --bind /dev/pts "$1/dev/pts"
    in_root "$1" apt-get update -q > /dev/null
}
in_root() { # ROOT COMMAND...
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
apt_in_root() { # ROOT ARGUMENTS...
    local root=$1
    shift
    in_root "$root" apt-get -q -y -o Dpkg::Use-Pty=0 "$@" > "$root.apt.log" 2>&1 ||
        { tail -n 20 "$root.apt.log" >&2; exit 1; }
}

# 1. The build. make and dpkg-dev are what make package needs before its set-up runs.
echo "Building in a clean root..."
build=$work/build
make_root "$build"
apt_in_root "$build" install --no-install-recommends make dpkg-dev
mkdir -p "$build/src"
(cd "$tree" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf -) | tar -C "$build/src" -xf -
start=$(date +%s)
in_root "$build" sh -c 'cd /src && JOBS=${JOBS:-4} bash packaging/build-package.sh /out' > "$build.build.log" 2>&1 ||
    { tail -n 30 "$build.build.log" >&2; echo "the build in the clean root failed" >&2; exit 1; }
echo "  built in $(($(date +%s) - start)) s, Build-Depends installed by the set-up:"
echo "    $(paste -sd ' ' "$build/out/build-depends.txt")"
unmount "$build"

# 2. Install, start, purge. The root is brought up to date first, so that no dependency comes
# as an upgrade. The first round brings the dependencies; the root after its purge is the state
# that a second round of install, start and purge must leave exactly as it was.
echo "Installing in a clean root..."
root=$work/root
make_root "$root"
apt_in_root "$root" dist-upgrade
# The test's own needs, from debian/tests/control.
apt_in_root "$root" install --no-install-recommends dbus-daemon x11-apps xauth xdotool xvfb
mkdir -p "$root/tmp/quorbin"
cp "$build"/out/quorbin_*.deb "$tree/debian/tests/smoke" "$root/tmp/quorbin/"
deb=/tmp/quorbin/$(basename "$build"/out/quorbin_*.deb)
installed() { in_root "$root" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }'; }
installed > "$work/packages-before.txt"

# Every path of the root with the checksum of each file, but for the package system's own
# records, caches and logs, which installing and purging change by design.
snapshot() {
    in_root "$root" sh -c 'find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \
            -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
            -o -path /run \) -prune -o -print | LC_ALL=C sort |
        while IFS= read -r f; do
            if [ -f "$f" ] && [ ! -L "$f" ]; then echo "$f $(md5sum < "$f" | cut -c1-32)"; else echo "$f"; fi
        done'
}
round() { # N
    apt_in_root "$root" install "$deb"
    [[ -x $root/usr/games/quorbin ]] || { echo "no /usr/games/quorbin" >&2; exit 1; }
    in_root "$root" sh -c 'rm -rf /tmp/smoke && mkdir /tmp/smoke && AUTOPKGTEST_TMP=/tmp/smoke /tmp/quorbin/smoke' \
        2> "$root.smoke.log" || { cat "$root.smoke.log" >&2; exit 1; }
    apt_in_root "$root" purge quorbin
    if in_root "$root" dpkg-query -W -f='${Status}\n' quorbin 2> /dev/null | grep -q .; then
        echo "dpkg still knows quorbin after the purge" >&2
        exit 1
    fi
    echo "  round $1: installed with apt, started, purged"
}
round 1
snapshot > "$work/before.txt"
round 2
snapshot > "$work/after.txt"
if ! diff -u "$work/before.txt" "$work/after.txt" > "$work/left.txt"; then
    echo "Installing, starting and purging the package left the root changed:" >&2
    grep '^[-+]/' "$work/left.txt" >&2
    exit 1
fi
echo "  the root holds the same $(wc -l < "$work/before.txt") paths with the same contents as before round 2"
# What apt's autoremove keeps of what the first round brought, for the record: packages that
# packages installed before recommend, or that satisfy an alternative of their dependencies.
apt_in_root "$root" autoremove --purge
kept=$(installed | comm -13 "$work/packages-before.txt" - | paste -sd ' ')
echo "  after autoremove --purge, of the packages the first round brought, still installed: ${kept:-none}"
