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
