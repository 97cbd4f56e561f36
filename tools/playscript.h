// A whole driver script, read from standard input, played on a fresh game window.
#pragma once

#include "form1.h"
#include "formview.h"
#include "scriptreader.h"
#include "scriptrunner.h"

#include <functional>
#include <string>

namespace quorbin {

// Before the QApplication: the offscreen platform unless QT_QPA_PLATFORM names another, at the
// scale factor `scale` alone, whatever per-screen factors or high-DPI switch the caller's
// environment holds.
void useScale(const char* scale);

// Before the QApplication: whether standard input, output and error are open. A closed one
// (`<&-`) would lend its number to the next file the program opens, one of Qt's, which the
// script would then be read from or the state lines written to. Says which on standard error
// when that one is open.
bool standardStreamsOpen(const char* program);

// What a line becomes before it runs.
using LineEdit = std::function<std::string(const std::string&)>;

// Runs every line that `reader` gives through `runner`, each first passed through `edit` when one
// is given, up to the end or the first line that fails. Returns ScriptRunner's status; on failure
// `error` holds the message, "line N: ...".
int runScript(ScriptRunner& runner, ScriptReader& reader, const LineEdit& edit, std::string& error);

// The window as the driver plays it: built as the game builds it, with scripted dice and no hint
// timer of its own, and shown. Needs the QApplication.
struct DrivenWindow {
    DrivenWindow();

    QueueRandom random;
    Form1 form;
    FormView view;
    bool shown = false; // whether the platform exposed it
};

// Builds a DrivenWindow and runs the script on standard input; `shot` writes what `pixels` gives. Returns the exit
// status: runScript's, or 1 when the window cannot be shown. Errors go to standard error as
// "PROGRAM: ..." or "line N: ...", after everything printed so far on standard output. Needs the
// QApplication.
int playScript(const char* program, const LineEdit& edit = {}, const ScriptRunner::Pixels& pixels = heldPixels);

} // namespace quorbin
