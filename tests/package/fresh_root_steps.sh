#!/usr/bin/env bash
# Run by fresh_root_test.sh on the new root ROOT: installs
# the package with apt, runs the installed ladder-cli on the sample program
# and the installed editor on it in a window on Xvfb, then purges the package
# and checks that it left nothing behind.
# Usage: fresh_root_steps.sh DEB SAMPLE.lad SAMPLE.txt SAMPLE.png ROOT
set -euo pipefail
deb=$1 sample=$2 sample_text=$3 sample_picture=$4 root=$5
source "$(dirname "$0")/../support/xsession.sh"

# A command in the root, with a clean environment and the display if one is open.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}
# Every path under /usr and /etc of the root (the mounts of /dev, /proc and /sys left out).
paths() { (cd "$root" && find usr etc -xdev | LC_ALL=C sort); }

# Without /proc the installed programs cannot tell their own folder.
mountpoint -q "$root/proc" || fail "the new root has no /proc mounted"
paths >"$root/tmp/paths-before"
cp "$deb" "$root/tmp/ladder.deb"
in_root apt-get install -y -q /tmp/ladder.deb >"$root/tmp/install.log" ||
    { cat "$root/tmp/install.log"; fail "apt-get could not install the package"; }
version=$(in_root dpkg-query -W -f='${Version}' ladder)
echo "ok: apt-get installed ladder $version and its dependencies"
for program in ladder ladder-cli; do
    [[ $(in_root $program --version) == "$program $version" ]] ||
        fail "$program --version does not give the package's version $version"
done

# ladder-cli on the sample, in a folder of its own: the font comes from /usr/share/ladder.
mkdir "$root/tmp/work"
cp "$sample" "$root/tmp/work/rung.lad"
in_root sh -c 'cd /tmp/work && ladder-cli dump rung.lad' >"$root/tmp/dump.txt"
diff -u "$sample_text" "$root/tmp/dump.txt" || fail "the installed ladder-cli dumps the sample otherwise"
[[ $(in_root sh -c 'cd /tmp/work && ladder-cli check rung.lad') == RIGHT ]] ||
    fail "the installed ladder-cli does not find the sample right"
in_root sh -c 'cd /tmp/work && ladder-cli render rung.lad screen.png'
differing=$(differing_pixels "$root/tmp/work/screen.png" "$sample_picture")
[[ $differing == 0 ]] || fail "the installed ladder-cli renders the sample with $differing pixels unlike $sample_picture"
echo "ok: ladder and ladder-cli say $version; ladder-cli dumps, checks and renders the sample as the source tree has it"

# The desktop's registrations, made by the triggers of shared-mime-info and desktop-file-utils.
grep -q ':application/x-ladder-program:\*\.lad$' "$root/usr/share/mime/globs2" ||
    fail "the MIME database of the root does not know *.lad"
grep -qx 'application/x-ladder-program=ladder.desktop;' "$root/usr/share/applications/mimeinfo.cache" ||
    fail "the root's desktop does not open application/x-ladder-program with ladder.desktop"
echo "ok: *.lad is application/x-ladder-program, opened by ladder.desktop"

# The installed editor in a window, started on the sample as the desktop entry
# starts it (ladder %f): the welcome screen, a key, the editing screen with its
# Chinese menu label drawn from the installed font and the sample's rungs in
# the work area, then the close button.
xsession_start
launcher=$XVFB_DIR/installed-ladder
printf '#!/bin/sh\nexec chroot %q /usr/bin/env -i HOME=/root DISPLAY="$DISPLAY" /usr/bin/ladder /tmp/work/rung.lad\n' \
    "$root" >"$launcher"
chmod +x "$launcher"
editor_start "$launcher" "$root/tmp/work"
wait_for 20 seen welcome_shown || fail "no welcome screen (${MISMATCH:-})"
xdotool key --window "$EDITOR_WINDOW" space
park
work_area_as_sample() {
    differing=$(differing_pixels "$PICTURE" "$sample_picture" 20 100 620 450)
    [[ $differing == 0 ]]
}
wait_for 10 seen work_area_as_sample ||
    fail "the editor's work area shows $differing pixels unlike the sample's picture"
area_has 10 27 37 39 "$black" || fail "the menu bar's first label is not drawn: the font was not found"
close_editor
((EDITOR_STATUS == 0)) || fail "the close button ended the installed editor with status $EDITOR_STATUS"
echo "ok: the installed editor opened the sample on Xvfb and ended with status 0"
xvfb_session_stop
trap - EXIT

# Purged with what it brought, the package leaves the root as it found it.
rm -r "$root/tmp/work"
in_root apt-get purge -y -q --autoremove ladder >"$root/tmp/purge.log" ||
    { cat "$root/tmp/purge.log"; fail "apt-get could not purge the package"; }
! in_root dpkg-query -W ladder 2>/dev/null || fail "the package is still known after its purge"
paths >"$root/tmp/paths-after"
diff -u "$root/tmp/paths-before" "$root/tmp/paths-after" ||
    fail "the root's /usr and /etc differ from before the install (above)"
echo "ok: purged; /usr and /etc hold the same $(wc -l <"$root/tmp/paths-after") paths as before the install"
