// Where the keyboard's focus goes after a click, so that a player who cannot see the window
// finds the next choice where the focus is: after a throw the first category left (unless the
// roll button still takes the focus), after a category the roll button (or NUOVA PARTITA once
// the game is over), after ENTRA and NUOVA PARTITA the roll button, after EXIT the chosen
// opponent. For any front end: it names the control, and the front end moves its focus there.
#pragma once

#include "events.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorbin {

class Form1;

// The name of the control the focus moves to after `source`'s event of `type`, or "" where it
// stays; `takesFocus` tells whether the control of a name takes the focus now.
std::string focusAfter(const Form1& form, Source source, EventType type,
                       const std::function<bool(std::string_view)>& takesFocus);
// The same where a control takes the focus by the keyboard's rule (taborder.h), as both front
// ends have it.
std::string focusAfter(const Form1& form, Source source, EventType type);

} // namespace quorbin
