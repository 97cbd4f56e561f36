// What screen readers hear: the dice say their face and whether they are marked, and the labels
// that show values are named by the caption of their row.
#pragma once

namespace quorbin {

// Teaches Qt's accessibility the window's own controls; once per process.
void installAccessibility();

} // namespace quorbin
