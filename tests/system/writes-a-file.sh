#!/bin/sh
# A program that writes one file in the home directory and then is the game: the check that the
# game writes nothing must catch it.
# Usage: writes-a-file.sh QUORBIN
echo 1 > "$HOME/.quorbin-settings"
exec "$@"
