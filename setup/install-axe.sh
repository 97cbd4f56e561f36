#!/usr/bin/env bash
# Installs the web checks' accessibility rules (tests/web/package.json: axe-core, at the version
# tests/web/package-lock.json pins) with `npm ci` into DIR/node_modules, unless they are there
# already from the same lock file. Runs no package's install scripts.
# Usage: install-axe.sh DIR   (the build's web-checks folder)
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 DIR" >&2; exit 2; }
source=$(cd "$(dirname "$0")/../tests/web" && pwd)
mkdir -p "$1"
cd "$1"
stamp=node_modules/.quorbin-lock
cmp -s "$source/package-lock.json" "$stamp" 2>/dev/null && exit 0
echo "Installing the web checks' axe-core: npm ci"
cp "$source/package.json" "$source/package-lock.json" .
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json "$stamp"
