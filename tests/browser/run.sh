#!/usr/bin/env bash
# The browser test on the web build (needs `scripts/install-deps.sh web`, the
# web preset, and ladder-cli and start_picture of the default preset built). The pictures it
# compared are left in build/web/browser-test/.
# Usage: tests/browser/run.sh [SITE_FOLDER] [DEFAULT_BUILD_BIN]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=${1:-$root/build/web/site}
bin=${2:-$root/build/default/bin}
[[ -d $here/node_modules/puppeteer-core ]] || { echo "run: scripts/install-deps.sh web" >&2; exit 2; }
exec node "$here/browser_test.mjs" "$site" "$bin/ladder-cli" "$bin/start_picture" "$root/tests/shell/drawing/golden" \
    "$root/examples/rung.lad" "$root/build/web/browser-test"
