// Where a click on a control lands, in window pixels, worked out from the control table alone:
// for scripts and tools that play the real window from outside (xdotool), without Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbin {

class Form1;

struct ClickPoint {
    int x = 0;
    int y = 0;
};

// The centre of control `name` as the driver's `click` takes it, rounded down, with the form's
// current label widths; nothing for a name that is not a drawn control.
std::optional<ClickPoint> clickPoint(const Form1& form, std::string_view name);

// The names clickPoint() knows: every drawn control's, in the control table's order.
std::vector<std::string> clickableNames(const Form1& form);

} // namespace quorbin
