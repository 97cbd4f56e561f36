#!/usr/bin/env bash
# Installs those Debian packages of the given lists that are not installed yet.
# Usage: install-deps.sh LIST...   (setup/player-packages.txt, setup/developer-packages.txt, ...)
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 LIST..." >&2; exit 2; }

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$@")
# A name that an installed package provides counts as installed too: another vendor's nodejs
# provides npm, and Debian's npm could not be installed beside it.
declare -A provided=()
while read -r name; do
    provided[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/:any//' -e 's/[[:space:]]//g' -e '/^$/d')
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" || -n ${provided[$pkg]:-} ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "QUORBIN needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive

# What the packages install stays installed, but no service of theirs is left enabled or running
# that was not before (nginx-light would otherwise serve port 80 for good, and fail to install
# where that port is taken). While apt runs, a policy-rc.d of our own refuses every start that a
# package's scripts ask invoke-rc.d for, unless the machine has its own policy; afterwards each unit
# the packages newly enabled is disabled again. A unit that was enabled before stays as it was.
units_enabled() {
    find /etc/systemd/system -type l -printf '%f\n' 2>/dev/null | sort -u
}
before=$(units_enabled)
policy=/usr/sbin/policy-rc.d
own_policy=
if [[ ! -e $policy ]]; then
    printf '#!/bin/sh\n# Written by QUORBIN'"'"'s setup/install-deps.sh while it installs; removed after.\nexit 101\n' > "$policy"
    chmod 755 "$policy"
    own_policy=1
fi
restore() {
    [[ -z $own_policy ]] || rm -f "$policy"
    local unit
    while read -r unit; do
        [[ -n $unit ]] || continue
        echo "Disabling $unit, which the packages enabled"
        if command -v deb-systemd-helper > /dev/null; then
            deb-systemd-helper disable "$unit" || true
        fi
        find /etc/systemd/system -type l -name "$unit" -delete
        # Where systemd runs and a unit started all the same, it is stopped too.
        if [[ -d /run/systemd/system ]] && command -v systemctl > /dev/null; then
            systemctl stop "$unit" 2> /dev/null || true
        fi
    done < <(comm -13 <(echo "$before") <(units_enabled))
    [[ ! -d /run/systemd/system ]] || ! command -v systemctl > /dev/null || systemctl daemon-reload || true
}
trap restore EXIT
# Another apt or dpkg may be at work on this machine: wait for dpkg's lock instead of failing.
apt=(apt-get -o DPkg::Lock::Timeout=600 -y --no-install-recommends)
if ! "${apt[@]}" install "${missing[@]}"; then
    # The package lists are missing or stale. Their own lock does not wait, so try a few times.
    for attempt in 1 2 3 4 5; do
        "${apt[@]}" update && break
        [[ $attempt -lt 5 ]] || exit 1
        sleep 10
    done
    "${apt[@]}" install "${missing[@]}"
fi
