#!/usr/bin/env bash
# The pictures' digits on a machine with a second Liberation Sans Bold beside fonts-liberation2's:
# a copy of that file whose 'head' table differs (its date of change), in a folder of its own that
# a fontconfig set-up of the run's own lists with liberation2's, so that Qt's own face of the family
# may be the copy. Runs the tests of ui_tests that DIGITS_OTHER_FONT turns on, with the copy's path.
# Usage: other-liberation.sh UI_TESTS LIBERATION_FILE
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
/usr/bin/python3 - "$2" "$dir/LiberationSans-Bold.ttf" <<'PY'
import struct
import sys

font = bytearray(open(sys.argv[1], "rb").read())
(tables,) = struct.unpack(">H", font[4:6])
for n in range(tables):
    tag, _, offset, _ = struct.unpack(">4sIII", font[12 + 16 * n : 28 + 16 * n])
    if tag == b"head":
        # The 'modified' date, eight bytes at 28 in the table: a day later.
        (modified,) = struct.unpack(">q", font[offset + 28 : offset + 36])
        font[offset + 28 : offset + 36] = struct.pack(">q", modified + 86400)
open(sys.argv[2], "wb").write(bytes(font))
PY
# Which of the two files Qt takes depends on the order fontconfig lists them in, which changes with
# the copy's folder: at least 24 runs, each with the copy in a folder of another name, each of which
# must pass, and at least one of them with Qt drawing from the copy, where the fault would show;
# runs go on, up to 96, until one has (some releases' fontconfig lists the copy first less often).
other_runs=0
runs=0
for run in $(seq 96); do
    ((runs < 24 || other_runs == 0)) || break
    runs=$run
    fonts=$dir/run$run/fonts-$RANDOM
    mkdir -p "$fonts"
    cp "$dir/LiberationSans-Bold.ttf" "$fonts/"
    cat > "$dir/run$run/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$fonts</dir>
  <dir>${2%/*}</dir>
  <cachedir>$dir/run$run/cache</cachedir>
</fontconfig>
CONF
    FONTCONFIG_FILE=$dir/run$run/fonts.conf DIGITS_OTHER_FONT=$fonts/LiberationSans-Bold.ttf \
        "$1" --gtest_filter='DigitsFont.*' > "$dir/run.log" 2>&1 || { cat "$dir/run.log"; echo "run $run failed" >&2; exit 1; }
    if grep -q 'from the other file' "$dir/run.log"; then other_runs=$((other_runs + 1)); fi
done
echo "Qt drew from the other file in $other_runs of $runs runs"
((other_runs > 0)) || { echo "Qt never drew from the other file: the set-up did not show what it tests" >&2; exit 1; }
