#!/usr/bin/env bash
# The package on a brand-new Debian 12: in the root fresh_root_make.sh made,
# with /proc, /dev and /sys mounted in a mount namespace of the test's own
# (they go with it, whatever way it ends), fresh_root_steps.sh installs the
# package, runs what it installed and removes it. Skipped (status 77) when not
# run as root.
# Usage: fresh_root_test.sh ROOT DEB SAMPLE.lad SAMPLE.txt SAMPLE.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $(id -u) == 0 ]] || { echo "SKIP: using a root file system needs root"; exit 77; }
root=$1
shift
[[ -x $root/usr/bin/apt-get ]] || { echo "FAIL: no root made at $root" >&2; exit 1; }
files=()
for file in "$@"; do files+=("$(realpath "$file")"); done
start=$SECONDS
# shellcheck disable=SC2016 # expanded by the shell in the namespace
unshare --mount --propagation private bash -euc '
    root=$1 steps=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs -o ro sysfs "$root/sys"
    exec bash "$steps" "$@" "$root"' unshared "$root" "$here/fresh_root_steps.sh" "${files[@]}"
echo "package installed, used and removed in $((SECONDS - start)) s"
