// The fonts of the controls: the classic faces where installed, heavy look-alikes otherwise.
#pragma once

#include "layout.h"

#include <QFont>

namespace quorbin {

// The font for a role, sized in pixels as the classic point sizes are at 96 dpi.
QFont fontFor(FontRole role);

} // namespace quorbin
