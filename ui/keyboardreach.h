// Where the keyboard goes: Tab through the controls in reading order, and only to those the
// mouse could reach.
#pragma once

#include <vector>

class QWidget;

namespace quorbin {

class FormView;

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

private:
    FormView& view_;
    std::vector<QWidget*> tabOrder_; // the controls the keyboard reaches, in reading order
};

} // namespace quorbin
