#!/usr/bin/env bash
# Builds the Debian packages of one commit twice, from two clones in directories of different
# names and depths, with different time zones, umasks, numbers of jobs and builders (DEBEMAIL and
# DEBFULLNAME), and compares the .deb files byte for byte. The second build runs no tests
# (DEB_BUILD_OPTIONS=nocheck): the first ran them, and the packages must not depend on it either.
# Prints their SHA-256 sums; fails when any of them differ. With OUT, the first build's files (the
# source package, the .deb files, the .buildinfo and the .changes) are left there, for lintian.
# Usage: check-reproducible.sh [COMMIT [OUT]]   (COMMIT: HEAD unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
out=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/quorbin-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=${JOBS:-$(nproc)}

build() { # DIR TZ UMASK JOBS BUILDER-NAME BUILDER-EMAIL DEB_BUILD_OPTIONS
    git clone --quiet --no-checkout "$root" "$1"
    git -C "$1" checkout --quiet --detach "$commit"
    (cd "$1" && umask "$3" && TZ=$2 JOBS=$4 DEBFULLNAME=$5 DEBEMAIL=$6 DEB_BUILD_OPTIONS=$7 \
        bash packaging/build-package.sh "$1/build/deb" > "$1.log" 2>&1) ||
        { tail -n 30 "$1.log" >&2; echo "the build in $1 failed" >&2; exit 1; }
}
build "$work/a/quorbin" UTC 0022 "$jobs" "A Builder" builder@one.invalid "${DEB_BUILD_OPTIONS:-}"
build "$work/b/another/checkout/of/q" Pacific/Kiritimati 0002 "$(( jobs > 1 ? jobs / 2 : 1 ))" \
    "Another Sponsor" sponsor@two.invalid "${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck"
if [[ -n $out ]]; then
    mkdir -p "$out"
    rm -f "$out"/quorbin_* "$out"/quorbin-dbgsym_*
    cp -p "$work"/a/quorbin/build/deb/quorbin_* "$work"/a/quorbin/build/deb/quorbin-dbgsym_* "$out"/
fi

echo "Commit $commit, built in two directories:"
status=0
for deb in "$work"/a/quorbin/build/deb/*.deb; do
    name=$(basename "$deb")
    other=$work/b/another/checkout/of/q/build/deb/$name
    [[ -f $other ]] || { echo "$name: only in the first build"; status=1; continue; }
    read -r sum _ < <(sha256sum "$deb")
    read -r sum2 _ < <(sha256sum "$other")
    if [[ $sum == "$sum2" ]]; then
        echo "$sum  $name  identical"
    else
        echo "$sum  $name  differs from $sum2" && status=1
    fi
done
[[ $(ls "$work"/b/another/checkout/of/q/build/deb/*.deb | wc -l) == $(ls "$work"/a/quorbin/build/deb/*.deb | wc -l) ]] ||
    { echo "the second build made other packages"; status=1; }
exit $status
