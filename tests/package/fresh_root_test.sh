#!/usr/bin/env bash
# The package on a brand-new Debian 12: mmdebstrap makes a minimal root (apt,
# plus the two packages through which a desktop learns of MIME types and of
# the programs that open them), and in it fresh_root_steps.sh installs the
# package, runs what it installed and removes it. Nothing is cached: the root
# is made afresh each run and thrown away after. Needs root and Debian's
# package servers; skipped (status 77) when not run as root.
# Usage: fresh_root_test.sh DEB SAMPLE.lad SAMPLE.txt SAMPLE.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $(id -u) == 0 ]] || { echo "SKIP: making a root file system needs root"; exit 77; }
steps=$(printf '%q ' bash "$here/fresh_root_steps.sh")
for file in "$@"; do steps+=$(printf ' %q' "$(realpath "$file")"); done
start=$SECONDS
# The root is made in memory where there is a /dev/shm: it is thrown away
# after, so the durability of its files is nothing this test looks at.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
mmdebstrap --quiet --variant=apt --include=shared-mime-info,desktop-file-utils \
    --customize-hook="$steps \"\$1\"" bookworm /dev/null
echo "fresh root made, package installed, used and removed in $((SECONDS - start)) s"
