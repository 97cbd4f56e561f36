#!/usr/bin/env bash
# Fails where a test carries none of the tiers' labels (unit, ui, system, web): `ctest -L` by tier
# would never run it.
# Usage: tiers.sh CTEST BUILD_DIR
set -euo pipefail
listing=$("$1" --test-dir "$2" -N -LE '^(unit|ui|system|web)$')
if untiered=$(grep -E '^ *Test +#' <<<"$listing"); then
    echo "tiers: tests that carry no tier's label:" >&2
    echo "$untiered" >&2
    exit 1
fi
echo "tiers: every test carries a tier's label"
