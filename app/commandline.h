// The game's command line: --help and --version answered as any command-line program answers
// them, before a window or a display is asked for; Qt's own options left to Qt.
#pragma once

namespace quorbin {

// Answers --help (-h) or --version (-v) on standard output and returns 0; returns -1 where the
// command line asks for neither, and the game is to start.
int answerHelpOrVersion(int argc, char** argv);

// Once the QApplication has taken its own options: an option or an argument the game does not
// know is said on standard error, with a pointer to --help, and gives 2; -1 where all is known.
int refuseUnknown();

} // namespace quorbin
