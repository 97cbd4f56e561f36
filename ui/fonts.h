// The fonts of the controls: the classic faces where installed, heavy look-alikes otherwise.
#pragma once

#include "layout.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace quorbin {

// The font for a role, sized in pixels as the classic point sizes are at 96 dpi.
QFont fontFor(FontRole role);

// Where the classic face of a role puts its lines, in pixels: the baseline `ascent` below the
// top of a line, and the next line `height` below it. Text keeps these whichever face draws it,
// so that it sits where the classic face would have put it.
struct LineMetrics {
    int ascent;
    int height;
};
LineMetrics lineMetrics(FontRole role);

// Where none of the families of the captions' heavy or plain faces is among `installed`, one line
// that names the families missing and the Debian packages that bring them, with the command that
// installs them; otherwise "". Without them every caption would be drawn as empty boxes.
QString missingFontsMessage(const QStringList& installed);

// missingFontsMessage() of the installed families said as "PROGRAM: ..." on standard error, when
// there is one. The program goes on with whatever font the system has.
void warnOfMissingFonts(const char* program);

} // namespace quorbin
