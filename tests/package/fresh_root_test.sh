#!/usr/bin/env bash
# The package on a brand-new Debian 12: in the root fresh_root_make.sh made,
# with /proc, /dev and /sys mounted, fresh_root_steps.sh installs the package,
# runs what it installed and removes it. The mounts are made in a mount
# namespace of the test's own, so they go with it whatever way it ends; where
# no private namespace can be made (inside a chroot, whose / is no mount
# point), they are made here and taken down when the test ends. Skipped
# (status 77) when not run as root.
# Usage: fresh_root_test.sh ROOT DEB SAMPLE.lad SAMPLE.txt SAMPLE.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $(id -u) == 0 ]] || { echo "SKIP: using a root file system needs root"; exit 77; }
root=$1
shift
[[ -x $root/usr/bin/apt-get ]] || { echo "FAIL: no root made at $root" >&2; exit 1; }
files=()
for file in "$@"; do files+=("$(realpath "$file")"); done
# shellcheck disable=SC2016 # expanded by the shell that runs it
mount_and_run='
    root=$1 steps=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t sysfs -o ro sysfs "$root/sys"
    bash "$steps" "$@" "$root"'
start=$SECONDS
if unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation private bash -euc "$mount_and_run" unshared \
        "$root" "$here/fresh_root_steps.sh" "${files[@]}"
else
    trap 'umount -R -l "$root/sys" "$root/dev" "$root/proc" 2>/dev/null || true' EXIT
    bash -euc "$mount_and_run" mounted "$root" "$here/fresh_root_steps.sh" "${files[@]}"
fi
echo "package installed, used and removed in $((SECONDS - start)) s"
