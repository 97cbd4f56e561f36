// What screen readers are told beyond Qt's own events: a slider's new value, and a control
// coming into sight or leaving it.
#pragma once

#include <vector>

namespace quorbin {

class FormView;
class Slider;

class Announcer {
public:
    Announcer(const FormView& view, std::vector<const Slider*> sliders);
    // Announces what changed since the last call; after the widgets are brought in line.
    void announceChanges();

private:
    const FormView& view_;
    std::vector<const Slider*> sliders_;
    std::vector<int> sliderValues_; // as last announced
    std::vector<char> seen_;        // of every control's widget, as last announced
    bool seenKnown_ = false;        // whether seen_ holds what a client was last told
};

} // namespace quorbin
