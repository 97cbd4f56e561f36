#!/bin/sh
# A program that writes one file in the home directory and then is the game: the check that the
# game writes nothing must catch it, and show what the program said on stderr.
# Usage: writes-a-file.sh QUORBIN
echo 1 > "$HOME/.quorbin-settings"
echo "writes-a-file: wrote .quorbin-settings in the home directory" >&2
exec "$@"
