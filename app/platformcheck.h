// Whether Qt will find a platform to show the window on, asked before the QApplication exists.
#pragma once

#include <string>

namespace quorbin {

// Qt ends the program with abort() when none of the platforms it is told to try (-platform, or
// QT_QPA_PLATFORM, or its default) can start. This looks first, as Qt would choose: for each of
// those platforms, whether a plugin offers it and, for X11 and Wayland, whether there is a
// display server to connect to. Returns "" when one of them can start (or may: what cannot be
// told beforehand counts as yes), otherwise one line that says what is missing.
std::string missingPlatform(int argc, char** argv);

// missingPlatform(), said as "PROGRAM: ..." on standard error; true when nothing is missing.
bool platformAvailable(const char* program, int argc, char** argv);

} // namespace quorbin
