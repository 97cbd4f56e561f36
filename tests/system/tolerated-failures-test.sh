#!/usr/bin/env bash
# tests/system/tolerated-failures.sh on a table of ctest failure lists.
# Usage: tolerated-failures-test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# the failed list's lines (";" between lines, "none" for no file) | TOLERATED | wanted status
cases=(
    "510:Accessibility.Window;675:AtSpiGame|Accessibility.Window AtSpiGame OrcaGame|0"
    "675:AtSpiGame|AtSpiGame|0"
    "675:AtSpiGame;673:InstalledGame|AtSpiGame OrcaGame|1"
    "676:OrcaGame|OrcaGam|1"
    "676:OrcaGameX|OrcaGame|1"
    "676:OrcaGame||1"
    "|AtSpiGame|1"
    "none|AtSpiGame|1"
)
for case in "${cases[@]}"; do
    IFS='|' read -r lines tolerated want <<< "$case"
    list=$work/LastTestsFailed.log
    rm -f "$list"
    [[ $lines == none ]] || tr ';' '\n' <<< "$lines" | sed '/^$/d' > "$list"
    bash "$here/tolerated-failures.sh" "$list" "$tolerated" > /dev/null 2>&1
    got=$?
    if [[ $got == "$want" ]]; then
        echo "ok   [$lines] tolerating [$tolerated]: $got"
    else
        echo "FAIL [$lines] tolerating [$tolerated]: $got, wanted $want"
        failed=1
    fi
done
exit "$failed"
