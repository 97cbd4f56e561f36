// What screen readers hear: the dice say their face and whether they are marked, and the labels
// that show values are named by the caption of their row.
#pragma once

class QWidget;

namespace quorbin {

// Teaches Qt's accessibility the window's own controls; once per process.
void installAccessibility();

// Drops the accessible object of `w`, so that the next query makes a new one with a new identity,
// which clients read afresh rather than from what they cached of the old one.
void renewAccessible(QWidget* w);

} // namespace quorbin
