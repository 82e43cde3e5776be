#!/usr/bin/env bash
# lintian on the package, every tag shown, the informational and pedantic
# ones too: the package passes only when lintian has nothing to say.
# Usage: lintian_test.sh DEB
set -euo pipefail
deb=$1
echo "lintian --pedantic --display-info $(basename "$deb"):"
# lintian warns on standard error that it runs as root; only its tags count.
tags=$(lintian --pedantic --display-info "$deb" 2>/dev/null) || status=$?
if [[ -n $tags || ${status:-0} != 0 ]]; then
    echo "$tags"
    echo "FAIL: lintian found the tags above (status ${status:-0})" >&2
    exit 1
fi
echo "  no tags"
