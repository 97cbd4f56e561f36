// Click points from the control table: the centre of the control where the window draws it.
#include "clickpoints.h"

#include "form1.h"
#include "reach.h"

namespace quorbin {

std::optional<ClickPoint> clickPoint(const Form1& form, std::string_view name)
{
    const auto& table = form.controls();
    const int n = findControl(table, name);
    if (n < 0 || std::holds_alternative<Timer*>(table[std::size_t(n)].control))
        return std::nullopt;
    // Rounded down to whole pixels, as the driver's click takes the centre.
    const PixelRect r = windowRect(table, n);
    return ClickPoint{r.left + r.width / 2, r.top + r.height / 2};
}

std::vector<std::string> clickableNames(const Form1& form)
{
    std::vector<std::string> names;
    for (const ControlEntry& entry : form.controls()) {
        if (!std::holds_alternative<Timer*>(entry.control))
            names.push_back(entry.name);
    }
    return names;
}

} // namespace quorbin
