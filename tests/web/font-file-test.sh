#!/usr/bin/env bash
# web/font-file.sh on this system's fonts: the two fonts of the web edition are found with the
# package that installed each, and a family or style that is not installed is refused, not
# answered with fontconfig's nearest font.
# Usage: font-file-test.sh WEB_DIR
set -uo pipefail
find=$1/font-file.sh
failed=0
# FAMILY|STYLE|the file's name, or "-" for a refusal
cases=(
    "Liberation Sans|Bold|LiberationSans-Bold.ttf"
    "Lato|Black|Lato-Black.ttf"
    "Liberation Sans|Black|-"
    "Liberation|Bold|-"
    "No Such Family|Bold|-"
)
for case in "${cases[@]}"; do
    IFS='|' read -r family style want <<< "$case"
    if output=$(bash "$find" "$family" "$style" 2> /dev/null); then
        { read -r file; read -r package; } <<< "$output"
        if [[ $want == - ]]; then
            echo "FAIL $family $style: found $file, wanted a refusal"
            failed=1
        elif [[ ${file##*/} != "$want" || ! -f $file ]]; then
            echo "FAIL $family $style: found $file, wanted $want"
            failed=1
        elif ! dpkg-query -L "$package" 2> /dev/null | grep -qxF "$file" || [[ ! -f /usr/share/doc/$package/copyright ]]; then
            echo "FAIL $family $style: $package did not install $file or has no copyright file"
            failed=1
        else
            echo "ok   $family $style: $file from $package"
        fi
    elif [[ $want == - ]]; then
        echo "ok   $family $style: refused"
    else
        echo "FAIL $family $style: refused, wanted $want"
        failed=1
    fi
done
exit "$failed"
