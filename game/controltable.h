// The one table of the window's controls: each control's name, its member of Form1, its
// container, its place in the stacking, its placement, its keyboard slot and its accessible role.
#pragma once

#include "controls.h"
#include "events.h"
#include "placement.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorbin {

// The window's title, which the page and its manifest are given too when the page is built.
inline constexpr const char* WindowTitle = "QUORBIN - DADI PER UN GIOCATORE";

class Form1;

using ControlRef = std::variant<Frame*, CommandButton*, Label*, PictureBox*, OptionButton*, Timer*>;

// What a screen reader is told a control is.
enum class AccessibleRole : std::uint8_t {
    None,        // not drawn: the timer
    Grouping,    // a frame: a panel holding other controls
    PushButton,  // a command button
    RadioButton, // an option button
    CheckBox,    // a die, checked while marked for a throw
    StaticText,  // a label
    Slider,      // a slider's track, which stands for the whole slider
    Indicator,   // a slider's fill, part of its slider and no object of the tree of its own
};

struct ControlEntry {
    std::string name; // "Command1", "Pict(3)", "Frame5(0)"
    ControlRef control;
    int parent = -1; // index of the containing frame in the table; -1 for the window itself
    // The event this control raises, if any, with its array index.
    std::optional<Source> source;
    int index = 0;
    Placement placement;
    int keySlot = -1; // place in the keyboard's reading order; -1 for a control Tab never reaches
    AccessibleRole role = AccessibleRole::None;
    int title = -1; // for a label that shows a value: the entry whose caption names its row
    // For a slider's track: the entry of its fill, in front of it from its left edge, and of the
    // caption above it that names the slider.
    int fill = -1;
    int caption = -1;
    // One past the last entry inside this control: a frame's controls follow it in one run.
    int end = 0;
};

// The controls that the window draws, and the timer. Within each container they come from front
// to back; a frame is followed by everything in it. The hidden picture stores are not listed.
// Checks itself as it is built: a source member without its control, a keyboard slot left out or
// given twice, throws std::logic_error, so a gap shows at start-up.
std::vector<ControlEntry> controlTable(Form1& form);

// The index of the control called `name` in `table`, or -1.
int findControl(const std::vector<ControlEntry>& table, std::string_view name);

} // namespace quorbin
