#!/usr/bin/env bash
# Fails where a test's name, or the parameter GoogleTest lists beside it, shows raw bytes
# ("16-byte object <4B-10 ...>"): a parameter type without a PrintTo. Reads the names CTest holds
# and the list of every GoogleTest program CTest runs, the cases left out of CTest's own list
# included.
# Usage: readable-names.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1
build=$2
dump='[0-9]+-byte object <'

listing=$("$ctest" --test-dir "$build" -N -V)
# The program of each command that passes a GoogleTest filter: the word before the filter.
mapfile -t programs < <(sed -nE 's/^[0-9]+: Test command: //p' <<<"$listing" |
    grep -oE '[^" ]+"? "--gtest_filter' | sed -E 's/"? "--gtest_filter$//' | sort -u)
if ((${#programs[@]} == 0)); then
    echo "readable-names: CTest runs no GoogleTest program in $build" >&2
    exit 1
fi

found=$(grep -E "$dump" <<<"$listing" || true)
for program in "${programs[@]}"; do
    if ! cases=$(QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests 2>&1); then
        echo "readable-names: $program cannot list its tests:" >&2
        echo "$cases" >&2
        exit 1
    fi
    found+=$'\n'$(grep -E "$dump" <<<"$cases" | sed "s|^|$(basename "$program"): |" || true)
done

if grep -qE "$dump" <<<"$found"; then
    echo "Raw bytes in test names or parameters (give the parameter's type a PrintTo):" >&2
    grep -E "$dump" <<<"$found" >&2
    exit 1
fi
echo "readable-names: ${#programs[@]} programs, no raw bytes"
