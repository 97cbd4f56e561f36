#!/usr/bin/env bash
# Gathers the web edition's static folder: the page with the window as the core starts it, its
# script, the compiled core, and the two fonts subset to the characters the game shows, with their
# licences.
# Usage: assemble.sh CORE_BUILD_DIR OUT_DIR
set -euo pipefail
core=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

rm -rf "$out"
mkdir -p "$out/fonts"
# The page's modules, each under its own name: start-up, the window as built, the accessible tree,
# painting (lines, captions, pictures) and input.
for module in page start tree paint lines captions images pictures input; do
    cp "$here/$module.js" "$out/"
done
cp "$core/quorbin-core.js" "$core/quorbin-core.wasm" "$out/"

# The window as the core starts it, written into the page for its first frame by the core for
# Node.js.
/usr/bin/node "$core/quorbin-start.js" > "$out/start.json"
/usr/bin/python3 "$here/inline-start.py" "$here/index.html" "$out/start.json" "$out/index.html"
rm "$out/start.json"

# The characters of the game's texts: its string literals without the lower-case letters that
# only its error messages hold, and every digit and the minus sign of its numbers.
shown=$(sed -n '/#include/!s/[^"]*"\([^"]*\)"[^"]*/\1/gp' "$root"/game/*.cpp "$root"/game/*.h | tr -d 'a-z\n')
shown="$shown 0123456789-:,"

subset() {
    /usr/bin/python3 -m fontTools.subset "$1" --text="$shown" --flavor=woff2 --layout-features='kern' \
        --no-hinting --desubroutinize --output-file="$out/fonts/$2"
}
subset /usr/share/fonts/truetype/lato/Lato-Black.ttf Lato-Black.woff2
subset /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf LiberationSans-Bold.woff2
cp /usr/share/doc/fonts-lato/copyright "$out/fonts/Lato-Black.LICENSE"
cp /usr/share/doc/fonts-liberation2/copyright "$out/fonts/LiberationSans-Bold.LICENSE"
