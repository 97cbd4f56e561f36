#!/usr/bin/env bash
# Gathers the web edition's static folder: the page with the window as the core starts it, its
# script in one file, the compiled core, the two fonts subset to the characters the game shows, with their
# licences, and the manifest with its icons; then a brotli and a gzip copy beside each file that
# they make smaller, for a server to send instead.
# Usage: assemble.sh CORE_BUILD_DIR ICONS_DIR OUT_DIR
set -euo pipefail
core=$1
icons=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

rm -rf "$out"
mkdir -p "$out/fonts" "$out/icons"
# The page's modules, each under its own name: start-up, the window as built, the accessible tree,
# painting (lines, captions, pictures) and input.
modules=(page start tree paint lines captions images pictures input)
for module in "${modules[@]}"; do
    cp "$here/$module.js" "$out/"
done
cp "$core/quorbin-core.js" "$core/quorbin-core.wasm" "$out/"
# The driver's core, which the page loads in its place only when the driver opens it.
cp "$core/quorbin-drive-core.js" "$core/quorbin-drive-core.wasm" "$out/"
# The window's title, which the page and the manifest take from the game, as the desktop's does.
title=$(sed -n 's/^inline constexpr const char\* WindowTitle = "\(.*\)";$/\1/p' "$root/game/controltable.h")
if [[ -z $title || $title == *[\&/\\\"\<]* ]]; then
    echo "assemble.sh: no plain window title in game/controltable.h" >&2
    exit 1
fi
titled() {
    sed "s/@WINDOW_TITLE@/$title/g" "$1" > "$2"
    if grep -q '@WINDOW_TITLE@' "$2"; then
        echo "assemble.sh: $2 keeps a title unfilled" >&2
        exit 1
    fi
}
# What a phone's home screen shows: the manifest and the game's icon at 192 and 512 pixels.
titled "$here/manifest.webmanifest" "$out/manifest.webmanifest"
cp "$icons/icon-192.png" "$icons/icon-512.png" "$out/icons/"

# The window as the core starts it, written into the page for its first frame by the core for
# Node.js.
/usr/bin/node "$core/quorbin-start.js" > "$out/start.json"
titled "$here/index.html" "$out/page.html"
/usr/bin/python3 "$here/inline-start.py" "$out/page.html" "$out/start.json" "$out/index.html"
rm "$out/start.json" "$out/page.html"

# The modules and the core's loader joined into one page.js by esbuild, minified: on a slow phone
# each file the page waits for costs a round trip, and a browser fetches six at a time from one
# server. The core's .wasm stays beside it, found by name from page.js's own address.
/usr/bin/esbuild "$out/page.js" --bundle --format=esm --target=es2022 --minify --legal-comments=none \
    --log-level=warning --external:./quorbin-drive-core.js --external:./core-bytes.js \
    --outfile="$out/page.bundle.js"
# The core's request and compilation stay a module of their own, which the page's head starts
# before page.js has come and which page.js imports once it runs: the same module, one request.
/usr/bin/esbuild "$here/core-bytes.js" --format=esm --target=es2022 --minify --legal-comments=none \
    --log-level=warning --outfile="$out/core-bytes.js"
for module in "${modules[@]}"; do
    rm "$out/$module.js"
done
rm "$out/quorbin-core.js"
mv "$out/page.bundle.js" "$out/page.js"

# The characters of the game's texts: its string literals without the lower-case letters that
# only its error messages hold, and every digit and the minus sign of its numbers.
shown=$(sed -n '/#include/!s/[^"]*"\([^"]*\)"[^"]*/\1/gp' "$root"/game/*.cpp "$root"/game/*.h | tr -d 'a-z\n')
shown="$shown 0123456789-:,"

# Each font where the release keeps it (web/font-file.sh), with the copyright file of its package.
font() { # FAMILY STYLE NAME
    local file package
    { read -r file && read -r package; } < <(bash "$here/font-file.sh" "$1" "$2") || exit 1
    /usr/bin/python3 -m fontTools.subset "$file" --text="$shown" --flavor=woff2 --layout-features='kern' \
        --no-hinting --desubroutinize --output-file="$out/fonts/$3.woff2"
    cp "/usr/share/doc/$package/copyright" "$out/fonts/$3.LICENSE"
}
font Lato Black Lato-Black
font "Liberation Sans" Bold LiberationSans-Bold

# The precompressed copies, NAME.br and NAME.gz, written after the files so that none is older
# than its file; the same bytes from the same files (gzip names no file and no time).
/usr/bin/python3 "$here/precompress.py" "$out"
