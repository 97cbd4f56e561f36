#!/usr/bin/env bash
# Runs a test program with a TMPDIR of its own and no XDG_RUNTIME_DIR, as on a build machine or
# in a second user's shell, and fails when the program fails or leaves anything in that TMPDIR.
# Usage: leaves-nothing.sh PROGRAM [ARG...]
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: leaves-nothing.sh PROGRAM [ARG...]" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$@" || status=$?
left=$(cd "$tmp" && find . -mindepth 1 | sort)
if [[ -n $left ]]; then
    echo "left in TMPDIR:" >&2
    echo "$left" >&2
    status=1
fi
exit "$status"
