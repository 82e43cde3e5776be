#!/usr/bin/env bash
# The desktop files as the package ships them: the desktop entry through
# desktop-file-validate, the AppStream metadata with its launchable through
# appstreamcli validate-tree, the MIME type through update-mime-database, and
# the three naming the same type for the same program.
# Usage: metadata_test.sh DEB
set -euo pipefail
deb=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
share=$tree/usr/share
fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$share/applications/ladder.desktop
echo "desktop-file-validate usr/share/applications/ladder.desktop:"
# Hints count too: the entry passes only when the validator has nothing to say.
said=$(desktop-file-validate "$entry" 2>&1) || status=$?
[[ -z $said && ${status:-0} == 0 ]] ||
    { echo "$said"; fail "desktop-file-validate: status ${status:-0}, the lines above"; }
status=0
echo "  nothing to say"

echo "appstreamcli validate-tree --pedantic --no-net (the unpacked package):"
# Every issue counts, the informational and pedantic ones too.
said=$(appstreamcli validate-tree --pedantic --no-net "$tree" 2>&1) || status=$?
sed 's/^/  /' <<<"$said"
[[ ${status:-0} == 0 ]] && ! grep -qE '^ *[EWIP]: ' <<<"$said" ||
    fail "appstreamcli: status ${status:-0}, the issues above"

# The MIME database built from the shipped type alone.
mime=$tree/mime
mkdir -p "$mime/packages"
cp "$share"/mime/packages/ladder.xml "$mime/packages/"
update-mime-database "$mime" 2>"$tree/update-mime-database.err" ||
    { cat "$tree/update-mime-database.err" >&2; fail "update-mime-database refused usr/share/mime/packages/ladder.xml"; }
glob=$(grep -v '^#' "$mime/globs2")
type=application/x-ladder-program
[[ $glob == "50:$type:*.lad" ]] || fail "the MIME database knows '$glob', want *.lad as $type"
echo "update-mime-database: *.lad is $type"

field() { sed -n "s/^$1=//p" "$entry"; }
[[ $(field Exec) == "ladder %f" ]] || fail "the desktop entry runs '$(field Exec)', want 'ladder %f'"
[[ $(field MimeType) == "$type;" ]] || fail "the desktop entry opens '$(field MimeType)', want '$type;'"
[[ -n $(field Keywords) ]] || fail "the desktop entry has no Keywords"
grep -q "<mediatype>$type</mediatype>" "$share"/metainfo/*.metainfo.xml ||
    fail "the AppStream metadata does not provide $type"
grep -q "<launchable type=\"desktop-id\">ladder.desktop</launchable>" "$share"/metainfo/*.metainfo.xml ||
    fail "the AppStream metadata does not launch ladder.desktop"
echo "desktop entry, metadata and MIME type agree: ladder %f opens $type"
