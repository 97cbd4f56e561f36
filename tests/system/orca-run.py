#!/usr/bin/python3
# Runs Debian's Orca with its debug log written a line at a time (Orca opens it with the default
# buffer, so a reader would see each line late), and without a speech server: Orca logs every
# "SPEECH OUTPUT:" line before it hands it to one, and that log is what the test reads.
# Usage: orca-run.py DEBUG_FILE [ORCA OPTIONS...]
import builtins
import runpy
import sys

debug_file = sys.argv[1]


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return builtins.open(file, mode, buffering=1, encoding="utf-8")
    return builtins.open(file, mode, *args, **kwargs)


# Orca's only speech server is speech-dispatcher's; with its module missing Orca speaks to none.
sys.modules["speechd"] = None
sys.argv = ["/usr/bin/orca", "--debug-file", debug_file, *sys.argv[2:]]
runpy.run_path("/usr/bin/orca", init_globals={"open": open_line_buffered}, run_name="__main__")
