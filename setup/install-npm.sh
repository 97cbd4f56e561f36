#!/usr/bin/env bash
# Installs the JavaScript checks (package.json, at the versions package-lock.json pins) into
# node_modules/ with `npm ci`, unless they are there already from the same lock file. Runs no
# package's install scripts.
# Usage: install-npm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=node_modules/.quorbin-lock
cmp -s package-lock.json "$stamp" 2>/dev/null && exit 0
echo "Installing the JavaScript checks: npm ci"
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json "$stamp"
