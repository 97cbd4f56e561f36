#!/usr/bin/env bash
# The game started where fontconfig finds no font (FONTCONFIG_FILE, set by the test): it must say
# once on standard error which fonts are missing and how to install them, and keep running.
# Usage: no-fonts.sh QUORBIN
set -euo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
timeout 4 "$1" 2> "$log" || status=$?
cat "$log"
((status == 124)) || { echo "the game ended with status $status rather than running until it was ended" >&2; exit 1; }
said=$(grep -c '^quorbin: none of the fonts the captions are drawn with is installed (.*Liberation Sans.*Lato' "$log" || true)
((said == 1)) || { echo "the missing fonts were said $said times, not once" >&2; exit 1; }
grep -q 'sudo apt-get install fonts-liberation2 fonts-lato' "$log" || { echo "no command that installs them" >&2; exit 1; }
