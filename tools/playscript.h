// A whole driver script, read from standard input, played on a fresh game window.
#pragma once

#include "scriptrunner.h"

#include <functional>
#include <string>

namespace quorbin {

// Before the QApplication: the offscreen platform unless QT_QPA_PLATFORM names another, at the
// scale factor `scale` alone, whatever per-screen factors or high-DPI switch the caller's
// environment holds.
void useScale(const char* scale);

// Builds the window as the game does, with scripted dice and no hint timer of its own, shows it,
// and runs every line of standard input, each first passed through `edit` when one is given;
// `shot` writes what `pixels` gives. Returns the exit status: ScriptRunner's, or 1 when the
// window cannot be shown. Errors go to standard error as "PROGRAM: ..." or "line N: ...", after
// everything printed so far on standard output. Needs the QApplication.
int playScript(const char* program, const std::function<std::string(const std::string&)>& edit = {},
               const ScriptRunner::Pixels& pixels = heldPixels);

} // namespace quorbin
