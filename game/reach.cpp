// Hit testing over the control table, as the window's own widgets are hit by the mouse.
#include "reach.h"

#include <cmath>

namespace quorbin {

namespace {

const ControlEntry& at(const std::vector<ControlEntry>& table, int n) { return table[std::size_t(n)]; }

bool drawn(const ControlEntry& entry) { return !std::holds_alternative<Timer*>(entry.control); }

// Buttons and option buttons have no Visible of their own: they show while their frame does.
bool visible(const Frame* c) { return c->Visible; }
bool visible(const Label* c) { return c->Visible; }
bool visible(const PictureBox* c) { return c->Visible; }
bool visible(const CommandButton*) { return true; }
bool visible(const OptionButton*) { return true; }
bool visible(const Timer*) { return true; }

bool visible(const ControlEntry& entry)
{
    return std::visit([](const auto* c) { return visible(c); }, entry.control);
}

PixelRect ownRect(const ControlEntry& entry)
{
    const Placement& p = entry.placement;
    PixelRect r{p.left / TwipsPerPixel, p.top / TwipsPerPixel, p.width / TwipsPerPixel, p.height / TwipsPerPixel};
    if (const auto* label = std::get_if<Label*>(&entry.control))
        r.width = std::max(0, int(std::lround((*label)->Width / TwipsPerPixel)));
    return r;
}

// The innermost visible control at (x, y) among the controls of entries [first, last), the
// contents of one container whose top-left corner lies at (ox, oy) of the window. Each control
// is followed by its own contents, which the step over `end` skips.
int frontIn(const std::vector<ControlEntry>& table, int first, int last, int ox, int oy, int x, int y)
{
    for (int n = first; n < last; n = at(table, n).end) {
        const ControlEntry& entry = at(table, n);
        if (!drawn(entry) || !visible(entry))
            continue;
        PixelRect r = ownRect(entry);
        r.left += ox;
        r.top += oy;
        if (!r.contains(x, y))
            continue;
        const int inner = frontIn(table, n + 1, entry.end, r.left, r.top, x, y);
        return inner >= 0 ? inner : n;
    }
    return -1;
}

} // namespace

PixelRect windowRect(const std::vector<ControlEntry>& table, int n)
{
    PixelRect r = ownRect(at(table, n));
    for (int p = at(table, n).parent; p >= 0; p = at(table, p).parent) {
        const PixelRect container = ownRect(at(table, p));
        r.left += container.left;
        r.top += container.top;
    }
    return r;
}

bool visibleWithContainers(const std::vector<ControlEntry>& table, int n)
{
    for (; n >= 0; n = at(table, n).parent) {
        if (!drawn(at(table, n)) || !visible(at(table, n)))
            return false;
    }
    return true;
}

int frontAt(const std::vector<ControlEntry>& table, int x, int y)
{
    return frontIn(table, 0, int(table.size()), 0, 0, x, y);
}

bool reachesAt(const std::vector<ControlEntry>& table, int n, int x, int y)
{
    if (!visibleWithContainers(table, n))
        return false;
    const PixelRect r = windowRect(table, n);
    return x >= 0 && y >= 0 && x < r.width && y < r.height && frontAt(table, r.left + x, r.top + y) == n;
}

bool reachesAtCentre(const std::vector<ControlEntry>& table, int n)
{
    if (!visibleWithContainers(table, n))
        return false;
    const PixelRect r = windowRect(table, n);
    return r.width > 0 && r.height > 0 && frontAt(table, r.left + r.width / 2, r.top + r.height / 2) == n;
}

bool isSeen(const std::vector<ControlEntry>& table, int n)
{
    if (!visibleWithContainers(table, n))
        return false;
    const PixelRect r = windowRect(table, n);
    if (r.width <= 0 || r.height <= 0)
        return false;
    const int front = frontAt(table, r.left + r.width / 2, r.top + r.height / 2);
    for (int f = front; f >= 0; f = at(table, f).parent) {
        if (f == n)
            return true;
    }
    return front >= 0 && front == at(table, n).fill;
}

} // namespace quorbin
