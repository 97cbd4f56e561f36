"""What a player's page loads carries none of the driver's code: the core that page.js starts
defines the functions the page calls (web/core.h) and none of the driver's (web/drivercore.h) or
of the build's snapshot (web/snapshot.h); the driver's core, a file of its own that the page
imports only when the driver opens it, defines them all.

Usage: players_core_test.py WEB_SOURCE_DIR WEB_BUILD_DIR
"""

import os
import re
import sys

SOURCE, BUILT = sys.argv[1], sys.argv[2]


def declared(header):
    """The C functions a header of the core's interface declares."""
    with open(os.path.join(SOURCE, header), encoding="utf-8") as f:
        return set(re.findall(r"\b(quorbin_\w+)\(", f.read()))


def defined(script):
    """The core's functions that a loader of the compiled core sets on its module."""
    with open(os.path.join(BUILT, script), encoding="utf-8") as f:
        text = f.read()
    # An assignment to the module's property _quorbin_NAME, as every emscripten writes its exports
    # (`Module["_quorbin_NAME"] = ...`, minified `n._quorbin_NAME=`), whether a function or an arrow
    # follows; a call (`core._quorbin_NAME(`) or a comparison is no definition.
    return text, set(re.findall(r"""[.\[]["']?_(quorbin_\w+)["']?\]?\s*=(?!=)""", text))


players = declared("core.h")
drivers = declared("drivercore.h") | declared("snapshot.h")
failures = []
if not players or not drivers:
    failures.append("the headers declare no functions: %s, %s" % (sorted(players), sorted(drivers)))

page, in_page = defined("page.js")
if in_page != players:
    failures.append(
        "page.js's core defines %s more and lacks %s" % (sorted(in_page - players), sorted(players - in_page))
    )
_, in_driver = defined("quorbin-drive-core.js")
if not players | drivers <= in_driver:
    failures.append("the driver's core lacks %s" % sorted((players | drivers) - in_driver))
# The driver's core is imported by name when the page is driven, never bundled into page.js.
imports = re.findall(r"""import\s*\(\s*["']\./quorbin-drive-core\.js["']\s*\)""", page)
if len(imports) != 1 or page.count("quorbin-drive-core") != 1:
    failures.append("page.js does not import the driver's core once by name, at run time only")

for failure in failures:
    print("players_core_test: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
print(
    "players_core_test: page.js's core defines the page's %d functions and none of the driver's %d"
    % (len(players), len(drivers))
)
