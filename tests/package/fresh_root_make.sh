#!/usr/bin/env bash
# Makes the brand-new Debian 12 root that fresh_root_test.sh installs the
# package in, while the package is still being built: mmdebstrap's minimal
# root (apt, plus the two packages through which a desktop learns of MIME
# types and of the programs that open them), left as mmdebstrap's own
# customize hooks see it: no clean-up (the package lists stay for the
# install), and a policy that keeps installed services from starting. dpkg
# there does not sync what it unpacks (force-unsafe-io, kept in the root's
# dpkg configuration for the package's install too): the root is thrown away,
# and the durability of its files is nothing the test looks at. Nothing is
# cached: the root is made afresh each run and removed after the test. Needs
# root and Debian's package servers; skipped (status 77) when not run as root.
# Usage: fresh_root_make.sh ROOT
set -euo pipefail
root=$1
[[ $(id -u) == 0 ]] || { echo "SKIP: making a root file system needs root"; exit 77; }
rm -rf --one-file-system "$root"
start=$SECONDS
mmdebstrap --quiet --variant=apt --include=shared-mime-info,desktop-file-utils --skip=cleanup \
    --dpkgopt=force-unsafe-io bookworm "$root"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
echo "fresh root made in $((SECONDS - start)) s"
