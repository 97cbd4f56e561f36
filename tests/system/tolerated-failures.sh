#!/usr/bin/env bash
# Whether a failed `make test` failed only for tests that are tolerated by name: reads ctest's list
# of the failed tests (Testing/Temporary/LastTestsFailed.log, lines "NUMBER:NAME") and succeeds,
# saying which failed, only if the list names at least one test and every one it names is among
# TOLERATED (exact names separated by spaces). No list, an empty one, or any other name fails.
# Usage: tolerated-failures.sh FAILED_LIST "TOLERATED..."
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 FAILED_LIST \"TOLERATED...\"" >&2; exit 2; }
[[ -f $1 ]] || { echo "no list of failed tests ($1)" >&2; exit 1; }
mapfile -t failed < <(sed -n 's/^[0-9]*://p' "$1")
((${#failed[@]} > 0)) || { echo "the list of failed tests is empty" >&2; exit 1; }
read -ra tolerated <<< "$2"
untolerated=$(comm -23 <(printf '%s\n' "${failed[@]}" | sort -u) <(printf '%s\n' "${tolerated[@]}" | sort -u))
[[ -z $untolerated ]] || { echo "failed and not tolerated: $(paste -sd ' ' <<< "$untolerated")" >&2; exit 1; }
echo "failed, and tolerated by name: ${failed[*]}"
