# shellcheck shell=bash
# Fresh minimal Debian roots made by debootstrap, for the checks that run the project on a clean
# machine (tests/system/clean-root.sh, packaging/check-clean-root.sh). Sourced, after
# `set -euo pipefail`; needs root, debootstrap and the Debian archive. ROOT_SUITE names the
# release of the roots: bookworm (Debian 12, unless set) or trixie (Debian 13).
#
#   root_work NAME       makes the work directory $work for the roots, under ${TMPDIR:-/var/tmp}
#                        (a root takes about a gigabyte, too much for a small /tmp), and sets up the
#                        clean-up: on exit or a signal the running step is ended, every root is
#                        unmounted and $work removed, unless something is still mounted in it.
#                        KEEP_ROOT=1 keeps $work.
#   make_root ROOT [PACKAGE...]   debootstrap minbase of ROOT_SUITE (with the packages), the
#                        host's apt sources for that release, name server, certificates and npm
#                        settings
#   mount_root ROOT      ROOT bound on itself (a mount point of its own, as unshare wants /), /proc,
#                        /sys (read-only), /dev, its own /dev/pts and /dev/shm
#   unmount_root ROOT    ends every process running in ROOT, unmounts what is mounted there,
#                        innermost first
#   in_root ROOT [NAME=VALUE...] COMMAND...   runs COMMAND in ROOT in a clean environment
#   install_desktop ROOT PACKAGE...   the packages installed with their recommends, as a desktop
#                        has them
#   step COMMAND...      runs a long step in the background, so that a signal ends it at once
#                        rather than after it
# Messages begin with "$root_name: ".

root_name=debian-root
roots=()
root_suite=${ROOT_SUITE:-bookworm}
case $root_suite in
    bookworm) root_release="Debian 12" ;;
    trixie) root_release="Debian 13" ;;
    *) echo "debian-root: ROOT_SUITE is bookworm or trixie, not $root_suite" >&2; exit 2 ;;
esac
# The release the host's apt sources name, which a root of another release names in their place.
root_host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

root_fail() { echo "$root_name: $*" >&2; exit 1; }

# The host's Debian mirror: MIRROR if set, else the first URI of a source that carries the host's
# release.
root_mirror() {
    local sources=/etc/apt/sources.list.d/debian.sources mirror=${MIRROR:-}
    if [[ -z $mirror && -f $sources ]]; then
        mirror=$(awk '/^URIs:/ {uri = $2} /^Suites:/ {for (i = 2; i <= NF; i++) if ($i == suite) print uri}
                      /^$/ {uri = ""}' suite="$root_host_suite" "$sources" | head -n 1)
    fi
    if [[ -z $mirror && -f /etc/apt/sources.list ]]; then
        mirror=$(awk -v suite="$root_host_suite" '$1 == "deb" && $3 == suite {print $2; exit}' /etc/apt/sources.list)
    fi
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Deb822 sources on standard input with the host's release replaced by the root's on their Suites
# lines: "bookworm bookworm-updates" becomes "trixie trixie-updates".
root_sources() {
    awk -v from="$root_host_suite" -v to="$root_suite" '
        /^Suites:/ {for (i = 2; i <= NF; i++) {n = split($i, part, "-"); if (part[1] == from) $i = to substr($i, length(from) + 1)}}
        {print}'
}

root_work() { # NAME
    root_name=$1
    [[ $(id -u) -eq 0 ]] || root_fail "needs root (debootstrap, chroot, mount)"
    command -v debootstrap > /dev/null || root_fail "needs debootstrap (setup/developer-packages.txt)"
    work=$(realpath "$(mktemp -d "${TMPDIR:-/var/tmp}/quorbin-$1.XXXXXX")")
    trap root_cleanup EXIT
    trap 'exit 143' TERM INT
}

# Is anything mounted at or under the directory $1?
root_has_mounts() {
    awk -v d="$1" '$2 == d || index($2, d "/") == 1 {found = 1} END {exit !found}' /proc/mounts
}

root_cleanup() {
    local rc=$? root
    trap - EXIT TERM INT
    # Every step of the clean-up is tried, whatever an earlier one did.
    set +e
    [[ -n ${root_step:-} ]] && kill -TERM "$root_step" 2> /dev/null
    for root in "${roots[@]}"; do unmount_root "$root"; done
    if root_has_mounts "$work"; then
        echo "$root_name: still mounted under $work, left in place:" >&2
        awk -v d="$work/" 'index($2, d) == 1 {print "    " $2}' /proc/mounts >&2
        rc=1
    elif [[ -n ${KEEP_ROOT:-} ]]; then
        echo "$root_name: kept $work"
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$rc"
}

step() {
    "$@" &
    root_step=$!
    wait "$root_step"
}

make_root() { # ROOT [PACKAGE...]
    local root=$1 mirror include=
    shift
    roots+=("$root")
    mkdir -p "$root"
    mirror=$(root_mirror)
    (($# == 0)) || include=--include=$(IFS=,; echo "$*")
    echo "$root_name: $root_release ($root_suite) minbase from $mirror in $root"
    # A package that the archive or a proxy on the way fails to send now and then fails debootstrap
    # as a whole: it is tried three times, from an empty folder each time.
    local attempt
    for attempt in 1 2 3; do
        step debootstrap --variant=minbase ${include:+"$include"} \
            --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$root_suite" "$root" "$mirror" \
            > "$root.debootstrap.log" 2>&1 && break
        tail -n 5 "$root.debootstrap.log" >&2
        ((attempt < 3)) || root_fail "debootstrap failed three times"
        echo "$root_name: debootstrap failed (attempt $attempt), trying again"
        unmount_root "$root"
        rm -rf --one-file-system "$root"
        mkdir -p "$root"
        sleep 10
    done
    # The host's Debian sources (updates and security too) with the root's release in place of the
    # host's (bookworm-security becomes trixie-security), and its name server.
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        root_sources < /etc/apt/sources.list.d/debian.sources > "$root/etc/apt/sources.list.d/debian.sources"
        rm -f "$root/etc/apt/sources.list"
    fi
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # No service that a package installs is started in the root (nginx's would listen on the
    # host's port 80, and outlive the root): invoke-rc.d asks this script and is refused.
    printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # The host's trust in the registries' certificates and its npm settings: where the host reaches
    # the npm registry only through them (a proxy of its own network), so does the root. The host's
    # bundle goes where update-ca-certificates takes it in again when the root installs
    # ca-certificates.
    if [[ -f /etc/ssl/certs/ca-certificates.crt ]]; then
        mkdir -p "$root/usr/local/share/ca-certificates" "$root/etc/ssl/certs"
        cp /etc/ssl/certs/ca-certificates.crt "$root/usr/local/share/ca-certificates/host-trust.crt"
        cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
    fi
    local npmrc
    for npmrc in /etc/npmrc /usr/etc/npmrc; do
        if [[ -f $npmrc ]]; then
            mkdir -p "$root${npmrc%/*}"
            cp "$npmrc" "$root$npmrc"
        fi
    done
    # The package lists of those sources, as a machine that was ever updated has them: debootstrap
    # leaves only its release's, and the root would install what the release first shipped, not
    # its updates and security fixes (firefox-esr 140 where the machine's is 153).
    for attempt in 1 2 3; do
        step in_root "$root" apt-get -q update > "$root.update.log" 2>&1 && break
        tail -n 5 "$root.update.log" >&2
        ((attempt < 3)) || root_fail "apt-get update failed three times"
        sleep 10
    done
}

mount_root() { # ROOT
    local root=$1
    # The root a mount point of its own, private: inside it, unshare can then make a mount
    # namespace of its own (it changes the propagation of /, which must be a mount point).
    mount --bind "$root" "$root"
    mount --make-private "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    # debootstrap makes the basic device nodes where it may; the host's /dev where it could not.
    [[ -c $root/dev/null ]] || mount --bind /dev "$root/dev"
    mkdir -p "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
}

unmount_root() { # ROOT
    local root=$1 p m
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2> /dev/null) == "$root" ]] && kill -KILL "${p#/proc/}" 2> /dev/null
    done
    sleep 0.2
    for m in $(awk -v d="$root" '$2 == d || index($2, d "/") == 1 {print $2}' /proc/mounts | sort -r); do
        umount "$m" 2> /dev/null || umount -l "$m"
    done
    # A lazy unmount may take a moment to leave /proc/mounts.
    for _ in $(seq 20); do
        root_has_mounts "$root" || return 0
        sleep 0.1
    done
    return 0
}

in_root() { # ROOT [NAME=VALUE...] COMMAND...
    local root=$1
    shift
    # Node.js takes the host's certificates too, as the host's own does when it is told to.
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
        HOME=/root LANG=C.UTF-8 TERM=dumb ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} "$@"
}

# install_desktop ROOT PACKAGE...: the packages installed into ROOT as a desktop's are, each with
# its recommends (debootstrap's --include brings none), by an apt-get of its own.
install_desktop() { # ROOT PACKAGE...
    local root=$1
    shift
    echo "$root_name: installing $* with their recommends"
    if ! step in_root "$root" apt-get -q update > "$root.desktop.log" 2>&1 ||
        ! step in_root "$root" DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 \
            -o APT::Install-Recommends=true install "$@" >> "$root.desktop.log" 2>&1; then
        tail -n 20 "$root.desktop.log" >&2
        root_fail "installing $* failed"
    fi
    echo "$root_name: $(in_root "$root" dpkg-query -W -f='${Package}\n' | wc -l) packages in the root"
}

# What ctest wrote of each test that failed in LOG (its result line and the output that follows
# it, up to 40 lines), for a failure in a root to be read after the root is gone.
failed_output() { # LOG
    awk '/\*\*\*(Failed|Timeout|Exception)/ {print; left = 40; next}
         /^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/ {left = 0; next}
         left > 0 {print; left--}' "$1" >&2
}
