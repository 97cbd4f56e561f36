// The focus and the walk of Tab.
#include "taborder.h"

#include "reach.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <variant>

namespace quorbin {
namespace {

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

// Where each control comes in the reading order, compared as a whole: the keyboard slot it comes
// at or after, whether it comes after that slot's control, and its place as the eye goes.
struct Rank {
    int slot = -1;
    int after = 0;
    int byEye = 0;
    bool operator<(const Rank& other) const
    {
        return std::tie(slot, after, byEye) < std::tie(other.slot, other.after, other.byEye);
    }
};

// The first keyboard slot in control `n` or in anything inside it; -1 for none.
int firstSlot(const std::vector<ControlEntry>& table, int n)
{
    int first = -1;
    for (int k = n; k < table[std::size_t(n)].end; ++k) {
        const int slot = table[std::size_t(k)].keySlot;
        if (slot >= 0 && (first < 0 || slot < first))
            first = slot;
    }
    return first;
}

std::vector<Rank> ranks(const std::vector<ControlEntry>& table)
{
    // As the eye goes: by the top, then the left, within each container; where two begin at one
    // place, the one behind (later in the table) first.
    std::vector<int> byEye(table.size());
    for (std::size_t k = 0; k < table.size(); ++k)
        byEye[k] = int(table.size() - 1 - k);
    const auto at = [&table](int n) {
        const PixelRect r = windowRect(table, n);
        const int parent = table[std::size_t(n)].parent;
        const PixelRect c = parent >= 0 ? windowRect(table, parent) : PixelRect{};
        return std::pair{r.top - c.top, r.left - c.left};
    };
    std::stable_sort(byEye.begin(), byEye.end(), [&at](int a, int b) { return at(a) < at(b); });
    std::vector<Rank> rank(table.size());
    std::map<int, int> before; // the last slot met so far in each container, as the eye goes
    for (std::size_t k = 0; k < byEye.size(); ++k) {
        const int n = byEye[k];
        const int parent = table[std::size_t(n)].parent;
        if (const int slot = firstSlot(table, n); slot >= 0) {
            rank[std::size_t(n)] = {slot, 0, 0};
            before[parent] = slot;
        } else {
            const auto last = before.find(parent);
            rank[std::size_t(n)] = {last == before.end() ? -1 : last->second, 1, int(k)};
        }
    }
    return rank;
}

} // namespace

std::vector<int> keyboardOrder(const std::vector<ControlEntry>& table)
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

std::vector<int> readingOrder(const std::vector<ControlEntry>& table, int container)
{
    const std::vector<Rank> rank = ranks(table);
    std::vector<int> children;
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (table[n].parent == container && !std::holds_alternative<Timer*>(table[n].control))
            children.push_back(int(n));
    }
    std::stable_sort(children.begin(), children.end(),
                     [&rank](int a, int b) { return rank[std::size_t(a)] < rank[std::size_t(b)]; });
    return children;
}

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
    for (const int n : keyboardOrder(table)) {
        if (stopsTab(table, n))
            stops.push_back(n);
    }
    return stops;
}

int tabStep(const std::vector<ControlEntry>& table, int from, bool next)
{
    const std::vector<int> order = keyboardOrder(table);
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
