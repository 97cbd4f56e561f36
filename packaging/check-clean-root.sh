#!/usr/bin/env bash
# The Debian packages in two clean Debian roots made by debootstrap, of Debian 12 (bookworm)
# unless ROOT_SUITE names another release (trixie). In the first, the tree is
# built with packaging/build-package.sh as root, which installs the Build-Depends it finds
# missing: the Build-Depends are complete. In the second, apt installs the .deb built there, the
# package's own test (debian/tests/smoke) starts the game and enters it, and apt purges it; the
# root's files must then be what they were before. Needs root,
# debootstrap and the Debian archive (MIRROR, the host's mirror unless set).
# Usage: check-clean-root.sh   (ROOT_SUITE=bookworm|trixie, JOBS=N for the build, KEEP_ROOT=1 to keep the roots)
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/system/debian-root.sh
. "$tree/tests/system/debian-root.sh"
root_work package-root

# A fresh minimal root of ROOT_SUITE's release with the host's apt sources, /proc, /sys and /dev mounted.
new_root() { # ROOT
    make_root "$1"
    mount_root "$1"
    in_root "$1" apt-get update -q > /dev/null
}
apt_in_root() { # ROOT ARGUMENTS...
    local root=$1
    shift
    step in_root "$root" DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 "$@" > "$root.apt.log" 2>&1 ||
        { tail -n 20 "$root.apt.log" >&2; exit 1; }
}

# 1. The build. make and dpkg-dev are what make package needs before its set-up runs.
echo "Building in a clean root..."
build=$work/build
new_root "$build"
apt_in_root "$build" install --no-install-recommends make dpkg-dev
mkdir -p "$build/src"
(cd "$tree" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf -) | tar -C "$build/src" -xf -
start=$(date +%s)
step in_root "$build" JOBS="${JOBS:-4}" sh -c 'cd /src && bash packaging/build-package.sh /out' > "$build.build.log" 2>&1 ||
    { tail -n 30 "$build.build.log" >&2; echo "the build in the clean root failed" >&2; exit 1; }
echo "  built in $(($(date +%s) - start)) s, Build-Depends installed by the set-up:"
echo "    $(paste -sd ' ' "$build/out/build-depends.txt")"
unmount_root "$build"

# 2. Install, start, purge. The root is brought up to date first, so that no dependency comes
# as an upgrade. The first round brings the dependencies; the root after its purge is the state
# that a second round of install, start and purge must leave exactly as it was.
echo "Installing in a clean root..."
root=$work/root
new_root "$root"
apt_in_root "$root" dist-upgrade
# The test's own needs, from debian/tests/control.
apt_in_root "$root" install --no-install-recommends dbus-daemon x11-apps xdotool xvfb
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
    step in_root "$root" sh -c 'rm -rf /tmp/smoke && mkdir /tmp/smoke && AUTOPKGTEST_TMP=/tmp/smoke /tmp/quorbin/smoke' \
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
