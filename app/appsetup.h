// What every program that shows the window sets up in its application first.
#pragma once

namespace quorbin {

// The names desktops know the game by: X11's window class, which task switchers print, spelt as
// in the title (a display name of its own would be appended to the title), and the desktop
// entry whose icons serve the sizes the window does not offer.
void nameApplication();

// The look the window's tool tips and defaults take: Qt's classic "Windows" style.
void useClassicStyle();

} // namespace quorbin
