#!/usr/bin/env bash
# Builds the Debian source package and the packages built from it (debian/) with
# `dpkg-buildpackage -us -uc` from a copy of the tree in OUT/quorbin-VERSION/, so that the .dsc, the
# source tarball, the .deb files, the .buildinfo and the .changes land in OUT and the tree itself
# stays clean. The source is native: the tree is both the program and its packaging. As root it first installs the Build-Depends that are missing, through
# setup/install-deps.sh; as any other user it prints the command that installs them.
# Usage: build-package.sh OUT   (JOBS in the environment: parallel jobs, all cores unless set)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
stage=$out/quorbin-$version
rm -rf "$stage" "$out"/quorbin_* "$out"/quorbin-dbgsym_* "$out"/build-depends.txt
mkdir -p "$stage"

# The tree as it is, edits included, without what git ignores (the build directories). Files
# get the time of the copy, never older than the changelog's date.
if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf -) | tar -C "$stage" -xmf -
else
    tar -C "$root" --exclude='./build*' -cf - . | tar -C "$stage" -xmf -
fi
cd "$stage"

# The Build-Depends that are missing, without versions, the first of any alternatives. Debian 12's
# dpkg-checkbuilddeps says "Unmet build dependencies:", Debian 13's "unmet build dependencies:".
missing=$( (dpkg-checkbuilddeps 2>&1 > /dev/null || true) | sed -n 's/.*[Uu]nmet build dependencies: //p')
if [[ -n $missing ]]; then
    sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' <<< "$missing" |
        awk '{ for (i = 1; i <= NF; i++) { if ($i == "|") { i++; continue } sub(/:.*/, "", $i); print $i } }' \
        > "$out/build-depends.txt"
    bash "$root/setup/install-deps.sh" "$out/build-depends.txt"
fi

dpkg-buildpackage -us -uc -J"${JOBS:-$(nproc)}"
cd "$out"
rm -rf "$stage"
echo "The source package and the packages, in $out:"
ls -1 ./*.dsc ./*.tar.* ./*.deb
