// The reach rule: an event reaches a control only where the mouse could reach it at that
// moment. The event entry, the keyboard, the accessibility tree and its actions all ask here.
#pragma once

#include "controlframe.h"
#include "controltable.h"

#include <vector>

namespace quorbin {

// Where control `n` lies now, in the window's pixels, as the window draws it: its placement, a
// label as wide as its Width property.
PixelRect windowRect(const std::vector<ControlEntry>& table, int n);

// Whether control `n` is visible with every container it lies in.
bool visibleWithContainers(const std::vector<ControlEntry>& table, int n);

// The control in front at pixel (x, y) of the window: the innermost visible control there,
// taking each container's controls from front to back; -1 where only the window lies.
int frontAt(const std::vector<ControlEntry>& table, int x, int y);

// Whether the mouse reaches control `n` at pixel (x, y) of its own rectangle; or, with no point,
// at its centre rounded down to whole pixels, where a click lands.
bool reachesAt(const std::vector<ControlEntry>& table, int n, int x, int y);
bool reachesAtCentre(const std::vector<ControlEntry>& table, int n);

// Whether a sighted player sees control `n`: in front at its centre, or something inside it is.
// A slider's track is seen where its fill covers the centre.
bool isSeen(const std::vector<ControlEntry>& table, int n);

} // namespace quorbin
