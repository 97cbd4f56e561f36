// Where the keyboard goes, for any front end: which controls take the focus now and the order Tab
// walks them in, the reading order of their keyboard slots, over what a sighted player could
// click. An option pair is one stop of Tab, on its selected option.
#pragma once

#include "controltable.h"

#include <vector>

namespace quorbin {

// The controls with a keyboard slot, by slot: the order Tab walks, before it passes any by.
std::vector<int> keyboardOrder(const std::vector<ControlEntry>& table);

// The controls directly inside `container` (-1 for the window) as a reader meets them, so that
// the accessible tree reads as Tab goes: a control or a frame by the first keyboard slot in it,
// and one the keyboard never reaches (a label, a frame of labels) after the one before it as the
// eye goes, from the top, left to right, and where two begin at one place the one behind first.
// The timer is left out; a slider's fill is in, for a front end to leave to its slider.
std::vector<int> readingOrder(const std::vector<ControlEntry>& table, int container);

// Whether control `n` takes the keyboard's focus now: it has a keyboard slot, a sighted player
// sees it, and it is enabled if it is a button.
bool takesFocus(const std::vector<ControlEntry>& table, int n);

// The controls Tab stops at now, in reading order: those that take the focus, less an option left
// unselected while its partner, which takes the focus, is selected.
std::vector<int> tabStops(const std::vector<ControlEntry>& table);

// The stop Tab (`next`) or Shift+Tab moves the focus to from control `from`, going round from the
// last to the first; from a control Tab does not stop at, or -1, the first (or the last) stop.
// -1 where there is no stop.
int tabStep(const std::vector<ControlEntry>& table, int from, bool next);

} // namespace quorbin
