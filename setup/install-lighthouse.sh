#!/usr/bin/env bash
# Installs the web bench's page audits (bench/lighthouse/package.json: Lighthouse, at the version
# bench/lighthouse/package-lock.json pins) with `npm ci` into DIR/node_modules, unless they are
# there already from the same lock file. Runs no package's install scripts: Lighthouse runs
# Debian's chromium (CHROME_PATH), never a browser of its own.
# Usage: install-lighthouse.sh DIR   (the build's lighthouse folder)
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 DIR" >&2; exit 2; }
source=$(cd "$(dirname "$0")/../bench/lighthouse" && pwd)
mkdir -p "$1"
cd "$1"
stamp=node_modules/.quorbin-lock
cmp -s "$source/package-lock.json" "$stamp" 2>/dev/null && exit 0
echo "Installing the web bench's Lighthouse: npm ci"
cp "$source/package.json" "$source/package-lock.json" .
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json "$stamp"
