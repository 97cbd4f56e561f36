// Every control of the window by its name, with its container, in the window's stacking order.
#pragma once

#include "controls.h"
#include "events.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorbin {

class Form1;

using ControlRef = std::variant<Frame*, CommandButton*, Label*, PictureBox*, OptionButton*, Timer*>;

struct ControlEntry {
    std::string name; // "Command1", "Pict(3)", "Frame5(0)"
    ControlRef control;
    int parent = -1; // index of the containing frame in the list; -1 for the window itself
    // The event this control raises, if any, with its array index.
    std::optional<Source> source;
    int index = 0;
};

// The controls that the window draws, and the timer. Within each container they come from front
// to back; a frame is followed by everything in it. The hidden picture stores are not listed.
std::vector<ControlEntry> controlList(Form1& form);

// The index of the control called `name` in `list`, or -1.
int findControl(const std::vector<ControlEntry>& list, std::string_view name);

// The name of the picture store whose image `image` is ("Picture1(3)", "Pict9"), or "" for none.
std::string storeName(Image image);

} // namespace quorbin
