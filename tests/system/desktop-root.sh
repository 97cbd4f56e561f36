#!/usr/bin/env bash
# The project on a Debian 12 desktop as people install one: a minimal root made by debootstrap
# (minbase plus make, g++ and git), then Chromium, Firefox, Orca, the GTK desktop portal and the
# Liberation (1.07) and DejaVu fonts installed with their recommends, as a desktop brings them;
# then the README's `make test` and `make package` there, as root. Fails if either fails, or if
# `make test` left a service or socket enabled under /etc/systemd/system that was not, a mount
# under the root, a process running in it, or a file that git sees in the tree. The root is
# removed afterwards, whatever happened. Needs root; uses the host's Debian mirror and apt sources.
# Usage: desktop-root.sh   (JOBS=N for the builds, WERROR=ON, QUORBIN_NO_SKIPS=1, KEEP_ROOT=1)
set -euo pipefail
src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse HEAD)
jobs=${JOBS:-$(nproc)}
here=$(dirname "$0")
# shellcheck source=tests/system/debian-root.sh
. "$here/debian-root.sh"
root_work desktop-root
root=$work/root

started=$SECONDS
phase() { printf 'desktop-root: %s done, %d s from the start\n' "$1" $((SECONDS - started)); }

make_root "$root" make g++ git
phase "debootstrap"
mount_root "$root"
install_desktop "$root" chromium firefox-esr orca xdg-desktop-portal-gtk fonts-liberation fonts-dejavu
phase "the desktop's packages"
# The machine has no policy of its own for the services its packages bring, as a desktop has none:
# whatever make test's set-up installs meets invoke-rc.d as it would there.
rm -f "$root/usr/sbin/policy-rc.d"

git clone -q "$src" "$root/root/quorbin"
git -C "$root/root/quorbin" checkout -q "$commit"
echo "desktop-root: cloned $commit"

inside() {
    in_root "$root" JOBS="$jobs" WERROR="${WERROR:-OFF}" QUORBIN_NO_SKIPS="${QUORBIN_NO_SKIPS:-}" \
        bash -c "cd /root/quorbin && $1"
}
enabled() { (cd "$root/etc/systemd/system" && find . -type l | sort); }
mounts() { awk -v d="$root" '$2 == d || index($2, d "/") == 1 {print $2}' /proc/mounts | sort; }
processes() {
    local p
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2> /dev/null) == "$root" ]] && echo "${p#/proc/} $(tr '\0' ' ' < "$p/cmdline" 2> /dev/null)"
    done
    return 0
}
enabled > "$work/enabled-before"
mounts > "$work/mounts-before"

status=0
step inside "make test JOBS=$jobs" > "$work/make-test.log" 2>&1 ||
    {
        failed_output "$work/make-test.log"
        tail -n 60 "$work/make-test.log" >&2
        echo "desktop-root: make test failed in the root" >&2
        status=1
    }
grep -E '^(Installing:|Disabling|[0-9]+% tests passed)' "$work/make-test.log" | sed 's/^/desktop-root: /'
phase "make test"

# What make test must leave as it found it.
enabled > "$work/enabled-after"
if [[ -n $(comm -13 "$work/enabled-before" "$work/enabled-after") ]]; then
    echo "desktop-root: make test left enabled under /etc/systemd/system:" >&2
    comm -13 "$work/enabled-before" "$work/enabled-after" | sed 's/^/    /' >&2
    status=1
fi
mounts > "$work/mounts-after"
if [[ -n $(comm -13 "$work/mounts-before" "$work/mounts-after") ]]; then
    echo "desktop-root: make test left mounted:" >&2
    comm -13 "$work/mounts-before" "$work/mounts-after" | sed 's/^/    /' >&2
    status=1
fi
if [[ -n $(processes) ]]; then
    echo "desktop-root: make test left running in the root:" >&2
    processes | sed 's/^/    /' >&2
    status=1
fi
untracked=$(inside "git status --porcelain")
if [[ -n $untracked ]]; then
    echo "desktop-root: make test left in the tree:" >&2
    printf '%s\n' "$untracked" | sed 's/^/    /' >&2
    status=1
fi
((status == 0)) || root_fail "make test did not leave the desktop as it found it"
echo "desktop-root: make test left no service enabled, no mount, no process and no file behind"

step inside "make package JOBS=$jobs" > "$work/make-package.log" 2>&1 ||
    { tail -n 60 "$work/make-package.log" >&2; root_fail "make package failed in the root"; }
phase "make package"
echo "desktop-root: make test and make package pass on a Debian 12 desktop and leave it as it was"
