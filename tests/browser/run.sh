#!/usr/bin/env bash
# The browser test on the web build (needs `scripts/install-deps.sh web`, the
# web preset and ladder-cli of the default preset built). The pictures it
# compared are left in build/web/browser-test/.
# Usage: tests/browser/run.sh [SITE_FOLDER] [LADDER_CLI]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=${1:-$root/build/web/site}
ladder_cli=${2:-$root/build/default/bin/ladder-cli}
[[ -d $here/node_modules/puppeteer-core ]] || { echo "run: scripts/install-deps.sh web" >&2; exit 2; }
exec node "$here/browser_test.mjs" "$site" "$ladder_cli" "$root/tests/shell_draw/golden" \
    "$root/examples/rung.lad" "$root/build/web/browser-test"
