// The focus after a click.
#include "nextchoice.h"

#include "form1.h"
#include "taborder.h"

namespace quorbin {

// Maps a click to the name of the control that should hold the focus next, reading the form as it
// stands when called. Whether a control can take the focus is asked through a callback; the
// shorter overload supplies one that looks the name up in the form's control table.
std::string focusAfter(const Form1& form, Source source, EventType type,
                       const std::function<bool(std::string_view)>& takesFocus)
{
    if (type != EventType::Click)
        return {};
    constexpr std::string_view roll = "Command1";
    switch (source) {
    case Source::Command1:
        if (takesFocus(roll))
            return {};
        // The lowest index wins: with categories 0 and 1 refusing the focus, "Command4(2)" is next
        // in line.
        for (std::size_t k = 0; k < form.Command4.size(); ++k) {
            std::string category = "Command4(" + std::to_string(k) + ")";
            if (takesFocus(category))
                return category;
        }
        return "Command5";
    case Source::Command4: return std::string(takesFocus(roll) ? roll : "Command5");
    case Source::Command3:
    case Source::Command5: return std::string(roll);
    case Source::Command6: return form.Option1[1].Value ? "Option1(1)" : "Option1(0)";
    default: return {};
    }
}

std::string focusAfter(const Form1& form, Source source, EventType type)
{
    return focusAfter(form, source, type, [&form](std::string_view name) {
        return takesFocus(form.controls(), findControl(form.controls(), name));
    });
}

} // namespace quorbin
