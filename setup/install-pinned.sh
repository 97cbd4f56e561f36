#!/usr/bin/env bash
# Installs the npm packages of FOLDER/package.json, at the versions FOLDER/package-lock.json pins,
# with `npm ci` into DIR/node_modules, unless they are there already from the same lock file. Runs
# no package's install scripts: Lighthouse runs Debian's chromium (CHROME_PATH), never a browser
# of its own.
# Usage: install-pinned.sh FOLDER DIR WHAT   (WHAT names what is installed, in the line it says)
#   the web checks' axe-core: install-pinned.sh tests/web build/web-checks "the web checks' axe-core"
#   the web bench's Lighthouse: install-pinned.sh bench/lighthouse build/lighthouse "the web bench's Lighthouse"
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 FOLDER DIR WHAT" >&2; exit 2; }
source=$(cd "$1" && pwd)
mkdir -p "$2"
cd "$2"
stamp=node_modules/.quorbin-lock
cmp -s "$source/package-lock.json" "$stamp" 2>/dev/null && exit 0
echo "Installing $3: npm ci"
cp "$source/package.json" "$source/package-lock.json" .
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json "$stamp"
