// What screen readers hear: the dice say their face and whether they are marked, and the labels
// that show values are named by the caption of their row.
#pragma once

class QObject;

namespace quorbin {

// Teaches Qt's accessibility the window's own controls; once per process.
void installAccessibility();

// Whether a client listens: Qt's platform says so, or last told its activation observers so
// (QAccessible::setActive(), which the platform calls too, and which a test can call on a
// platform that has no bridge). The window tells clients what changed only while one listens.
bool accessibilityActive();

// Drops the accessible object of `object`, so that the next query makes a new one with a new
// identity, which clients read afresh rather than from what they cached of the old one.
void renewAccessible(QObject* object);

} // namespace quorbin
