#!/usr/bin/env bash
# The installed game: `cmake --install` lays out a tree that the desktop's validators accept, and
# the Debian packages unpack into a root from which the installed driver plays the installed game.
# Usage: installed-game.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# 1. The install rules.
DESTDIR=$work/tree cmake --install "$build" --prefix /usr > /dev/null
share=$work/tree/usr/share
[[ -x $work/tree/usr/bin/quorbin ]] || fail "no bin/quorbin"
desktop-file-validate "$share/applications/org.quorbin.Quorbin.desktop"
appstreamcli validate --no-net "$share/metainfo/org.quorbin.Quorbin.metainfo.xml" > /dev/null
[[ -f $share/icons/hicolor/scalable/apps/org.quorbin.Quorbin.svg ]] || fail "no scalable icon"
for size in 32 64; do
    png=$share/icons/hicolor/${size}x${size}/apps/org.quorbin.Quorbin.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    # Width and height from the PNG header.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $width == "$size" && $height == "$size" ]] || fail "the ${size} icon is ${width}x${height}"
done

# 2. The packages.
(cd "$build" && cpack -G DEB -B "$work/debs" > /dev/null)
game=$(ls "$work"/debs/quorbin_*.deb)
driver=$(ls "$work"/debs/quorbin-drive_*.deb)
depends=$(dpkg-deb -f "$game" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "Depends lacks the libraries: $depends"
for deb in "$game" "$driver"; do dpkg-deb -x "$deb" "$work/root"; done
[[ -x $work/root/usr/bin/quorbin ]] || fail "the package has no /usr/bin/quorbin"
[[ -f $work/root/usr/share/applications/org.quorbin.Quorbin.desktop ]] || fail "the package has no desktop entry"

state=$(printf 'rand 0 0.2 0.4 0.6 0.99\nclick Command3(0)\nclick Command1\ndump\n' |
    QT_QPA_PLATFORM=offscreen timeout -k 2 20 "$work/root/usr/libexec/quorbin/quorbin-drive" 2>/dev/null)
[[ $state == *'"dice":[0,1,2,3,5]'* && $state == *'"Caption":"LANCIO 1"'* ]] || fail "the installed driver played wrong: $state"
echo "installed tree valid; packages unpack and play"
