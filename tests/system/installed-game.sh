#!/usr/bin/env bash
# The installed game: `cmake --install` lays out a tree that the desktop's validators accept, with
# its manual page, no RUNPATH and no SVG library, and the program installed there starts and
# enters the game.
# Usage: installed-game.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# 1. The install rules.
DESTDIR=$work/tree cmake --install "$build" --prefix /usr > /dev/null
share=$work/tree/usr/share
[[ -x $work/tree/usr/bin/quorbin ]] || fail "no bin/quorbin"
desktop-file-validate "$share/applications/org.quorbin.Quorbin.desktop"
# The metainfo has no homepage: the game has no public address yet. Debian 13's appstreamcli fails
# on that warning (url-homepage-missing); any other error or warning fails here, on both releases,
# with the validator's findings shown.
log=$work/appstream.log
if ! appstreamcli validate --no-net "$share/metainfo/org.quorbin.Quorbin.metainfo.xml" > "$log" 2>&1; then
    [[ $(grep -cE '^[EW]: ' "$log") == 1 ]] && grep -qE '^W: [^ ]+: url-homepage-missing$' "$log" ||
        { cat "$log" >&2; fail "appstreamcli rejects the metainfo"; }
fi
[[ -f $share/icons/hicolor/scalable/apps/org.quorbin.Quorbin.svg ]] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/org.quorbin.Quorbin.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    # Width and height from the PNG header.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $width == "$size" && $height == "$size" ]] || fail "the ${size} icon is ${width}x${height}"
done

[[ -f $share/man/man6/quorbin.6 ]] || fail "no manual page"
man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/quorbin.6" 2>&1 > /dev/null | (! grep .) ||
    fail "the manual page has warnings"
# Qt's project set-up would give the program a RUNPATH; the installed one needs none.
! readelf -d "$work/tree/usr/bin/quorbin" | grep -E 'RUNPATH|RPATH' || fail "the installed game has a RUNPATH"
# The pictures are drawn in code: only the build's icon tool needs Qt's SVG module.
! readelf -d "$work/tree/usr/bin/quorbin" | grep -E 'NEEDED.*libQt6Svg' || fail "the installed game needs libQt6Svg"

# 2. The installed program starts, shows the start screen and enters the game, as the Debian
# package's own test checks it.
"$here/../../debian/tests/smoke" "$work/tree/usr/bin/quorbin"
echo "installed tree valid; the installed game starts and plays"
