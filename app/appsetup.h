// What every program that shows the window sets up in its application first.
#pragma once

namespace quorbin {

// The look the window's tool tips and defaults take: Qt's classic "Windows" style.
void useClassicStyle();

} // namespace quorbin
