#!/usr/bin/env bash
# Where the system keeps a font: the file that fontconfig matches for the family and style, and the
# Debian package that installed it, whose /usr/share/doc/PACKAGE/copyright is its licence. Debian 12
# keeps Liberation 2 under truetype/liberation2/, Debian 13 under truetype/liberation/. Fails when
# the match is of another family or style (fontconfig's fallback), or no package's file.
# Usage: font-file.sh FAMILY STYLE   (prints FILE and PACKAGE, a line each)
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 FAMILY STYLE" >&2; exit 2; }
found=$(fc-match -f '%{family}|%{style}|%{file}' "$1:style=$2") || { echo "fc-match failed for $1 $2" >&2; exit 1; }
IFS='|' read -r family style file <<< "$found"
# fontconfig lists a font's names separated by commas: "Lato,Lato Black" and "Black,Regular".
[[ ,$family, == *",$1,"* && ,$style, == *",$2,"* ]] ||
    { echo "no $1 $2 font installed (fontconfig offers $family $style, $file)" >&2; exit 1; }
package=$(dpkg-query -S "$file" 2> /dev/null | sed -n '1s/:.*//p') || true
[[ -n $package && -f /usr/share/doc/$package/copyright ]] ||
    { echo "no package's copyright file for $file" >&2; exit 1; }
printf "%s\n%s\n" "$file" "$package"
