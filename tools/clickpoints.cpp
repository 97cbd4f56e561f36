// Click points from the control table: each container's pixel offset, then the control's centre.
#include "clickpoints.h"

#include "form1.h"

#include <cmath>

namespace quorbin {

namespace {

// A label is as wide as its Width property, rounded as the window rounds it.
int widthOf(const ControlEntry& entry)
{
    if (const auto* label = std::get_if<Label*>(&entry.control))
        return std::max(0, int(std::lround((*label)->Width / TwipsPerPixel)));
    return entry.placement.width / TwipsPerPixel;
}

} // namespace

std::optional<ClickPoint> clickPoint(const Form1& form, std::string_view name)
{
    const auto& table = form.controls();
    const int n = findControl(table, name);
    if (n < 0 || std::holds_alternative<Timer*>(table[std::size_t(n)].control))
        return std::nullopt;
    const ControlEntry& entry = table[std::size_t(n)];
    int left = 0;
    int top = 0;
    for (int at = n; at >= 0; at = table[std::size_t(at)].parent) {
        left += table[std::size_t(at)].placement.left / TwipsPerPixel;
        top += table[std::size_t(at)].placement.top / TwipsPerPixel;
    }
    const int height = entry.placement.height / TwipsPerPixel;
    return ClickPoint{int(std::floor(left + widthOf(entry) / 2.0)), int(std::floor(top + height / 2.0))};
}

} // namespace quorbin
