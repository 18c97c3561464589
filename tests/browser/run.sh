#!/usr/bin/env bash
# Runs the browser test: installs playwright-core from the lock file when it is missing (no
# browser download: Debian's chromium is used), then drives the real server.
#   tests/browser/run.sh WEBNOOK_BINARY GAME_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/settings_page.test.js" "$@"
