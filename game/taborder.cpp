// The focus and the walk of Tab.
#include "taborder.h"

#include "reach.h"

#include <algorithm>
#include <variant>

namespace quorbin {
namespace {

// The controls with a keyboard slot, by slot.
std::vector<int> readingOrder(const std::vector<ControlEntry>& table)
{
    std::vector<int> order;
    for (std::size_t n = 0; n < table.size(); ++n) {
        const int slot = table[n].keySlot;
        if (slot < 0)
            continue;
        if (order.size() <= std::size_t(slot))
            order.resize(std::size_t(slot) + 1, -1);
        order[std::size_t(slot)] = int(n);
    }
    return order;
}

bool selected(const ControlEntry& entry)
{
    const auto* option = std::get_if<OptionButton*>(&entry.control);
    return option && (*option)->Value;
}

bool stopsTab(const std::vector<ControlEntry>& table, int n)
{
    if (!takesFocus(table, n))
        return false;
    const ControlEntry& entry = table[std::size_t(n)];
    if (entry.role != AccessibleRole::RadioButton || selected(entry))
        return true;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const ControlEntry& partner = table[k];
        if (int(k) != n && partner.role == AccessibleRole::RadioButton && partner.parent == entry.parent
            && selected(partner) && takesFocus(table, int(k)))
            return false;
    }
    return true;
}

} // namespace

bool takesFocus(const std::vector<ControlEntry>& table, int n)
{
    if (n < 0 || n >= int(table.size()) || table[std::size_t(n)].keySlot < 0 || !isSeen(table, n))
        return false;
    const auto* button = std::get_if<CommandButton*>(&table[std::size_t(n)].control);
    return !button || (*button)->Enabled;
}

std::vector<int> tabStops(const std::vector<ControlEntry>& table)
{
    std::vector<int> stops;
    for (const int n : readingOrder(table)) {
        if (stopsTab(table, n))
            stops.push_back(n);
    }
    return stops;
}

int tabStep(const std::vector<ControlEntry>& table, int from, bool next)
{
    const std::vector<int> order = readingOrder(table);
    const int count = int(order.size());
    const auto at = std::find(order.begin(), order.end(), from);
    int k = at == order.end() ? (next ? -1 : count) : int(at - order.begin());
    for (int step = 0; step < count; ++step) {
        k = (k + (next ? 1 : count - 1)) % count;
        if (stopsTab(table, order[std::size_t(k)]))
            return order[std::size_t(k)];
    }
    return -1;
}

} // namespace quorbin
