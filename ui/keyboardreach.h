// Where the keyboard goes: Tab through the controls in reading order, and only to those the
// mouse could reach; and what the other keys do, by the core's table of keys (keytable.h).
#pragma once

#include <QString>

#include <string_view>
#include <vector>

class QKeyEvent;
class QWidget;

namespace quorbin {

class FormView;

// The name the table of keys gives the key of `event` ("Space", "Enter", "ArrowLeft", "R"), or ""
// for a key it cannot name or one held with Ctrl, Alt or Meta.
QString keyName(const QKeyEvent& event);

// A key of the table as the desktop's accessibility spells a key binding: "space", "Return", "r".
QString keyBindingName(std::string_view key);

class KeyboardReach {
public:
    // Sets the tab order of the view's controls by their keyboard slots.
    explicit KeyboardReach(FormView& view);
    // Lets Tab reach exactly the controls seen now; a focus left on one no longer reached moves
    // to the first stop of Tab, or goes.
    void update();
    // Moves the focus to the next stop of Tab in reading order (the previous with `next` false),
    // by the core's rule (taborder.h). Returns whether it moved.
    bool step(bool next);
    // A key pressed with the focus on control `focused` (-1 for none): what the table of keys
    // says, done the mouse's way. Returns whether the key is taken here; a key that holds a
    // control down is left to the control, which draws it pressed and clicks as it is let go.
    bool keyPress(int focused, const QKeyEvent& event);

private:
    FormView& view_;
    std::vector<QWidget*> tabOrder_; // the controls the keyboard reaches, in reading order
};

} // namespace quorbin
