// The fonts of the controls: the classic faces where installed, heavy look-alikes otherwise.
#pragma once

#include "layout.h"

#include <QFont>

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

} // namespace quorbin
