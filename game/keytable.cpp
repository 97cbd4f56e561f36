// The keys of the window and what each does.
#include "keytable.h"

#include "reach.h"

#include <algorithm>
#include <array>

namespace quorbin {
namespace {

using R = AccessibleRole;
using D = KeyDoes;
using S = SliderKey;

// Turns a key name and the focused control into one action by scanning a table of rows from top to
// bottom; the first row that fits and can act decides. The same rows answer the reverse question,
// which keys press a given control, so the two answers agree. The lookups take another table
// through `rows`, while the list of key names is built from the table here.
constexpr std::array Rows = {
    KeyRow{"Space", R::PushButton, D::Hold},
    KeyRow{"Space", R::CheckBox, D::Hold},
    KeyRow{"Space", R::RadioButton, D::Hold},
    KeyRow{"Enter", R::PushButton, D::Click},
    KeyRow{"ArrowLeft", R::RadioButton, D::OtherOption},
    KeyRow{"ArrowRight", R::RadioButton, D::OtherOption},
    KeyRow{"ArrowUp", R::RadioButton, D::OtherOption},
    KeyRow{"ArrowDown", R::RadioButton, D::OtherOption},
    KeyRow{"ArrowLeft", R::Slider, D::SliderStep, S::Left},
    KeyRow{"ArrowRight", R::Slider, D::SliderStep, S::Right},
    KeyRow{"ArrowDown", R::Slider, D::SliderStep, S::Down},
    KeyRow{"ArrowUp", R::Slider, D::SliderStep, S::Up},
    KeyRow{"PageDown", R::Slider, D::SliderStep, S::PageDown},
    KeyRow{"PageUp", R::Slider, D::SliderStep, S::PageUp},
    KeyRow{"Home", R::Slider, D::SliderStep, S::Home},
    KeyRow{"End", R::Slider, D::SliderStep, S::End},
};

// The other option of the pair that option `n` belongs to, or -1.
int partnerOf(const std::vector<ControlEntry>& table, int n)
{
    const ControlEntry& entry = table[std::size_t(n)];
    // Takes the first other radio button in the same container, which is why all four arrows can
    // share one action. This relies on pairs: a third option in a container would never be chosen
    // from the first two.
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (int(k) != n && table[k].role == R::RadioButton && table[k].parent == entry.parent)
            return int(k);
    }
    return -1;
}

} // namespace

std::span<const KeyRow> keyRows() { return Rows; }

const std::vector<std::string_view>& keyNames()
{
    // Built once, on the first call. Sixteen rows give ten names, so "Space" is 0, "Enter" 1 and
    // "ArrowLeft" 2.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> found;
        for (const KeyRow& row : keyRows()) {
            if (std::find(found.begin(), found.end(), row.key) == found.end())
                found.push_back(row.key);
        }
        return found;
    }();
    return names;
}

std::optional<KeyAction> keyAction(const std::vector<ControlEntry>& table, int focused, std::string_view key,
                                   std::span<const KeyRow> rows)
{
    // Guards the indexing below; with no focus, rows for the whole window can still act.
    const bool inTable = focused >= 0 && focused < int(table.size());
    for (const KeyRow& row : rows) {
        if (row.key != key)
            continue;
        if (row.on == R::None) {
            const int n = findControl(table, row.control);
            if (n >= 0 && reachesAtCentre(table, n))
                return KeyAction{row.does, n, row.step};
            // An unreachable control does not end the search, so a later row for the same key may
            // still act.
            continue;
        }
        if (!inTable || table[std::size_t(focused)].role != row.on)
            continue;
        if (row.does != D::OtherOption)
            return KeyAction{row.does, focused, row.step};
        const int partner = partnerOf(table, focused);
        if (partner >= 0 && isSeen(table, partner))
            return KeyAction{row.does, partner, row.step};
    }
    return std::nullopt;
}

std::vector<std::string_view> shortcutKeys(const std::vector<ControlEntry>& table, int n, std::span<const KeyRow> rows)
{
    std::vector<std::string_view> keys;
    for (const KeyRow& row : rows) {
        // Without the test on n, a failed lookup could match a negative n. Reachability is not
        // asked here, unlike in keyAction.
        if (row.on == R::None && n >= 0 && findControl(table, row.control) == n)
            keys.push_back(row.key);
    }
    return keys;
}

std::vector<std::string_view> pressingKeys(const std::vector<ControlEntry>& table, int n, std::span<const KeyRow> rows)
{
    std::vector<std::string_view> keys;
    if (n < 0 || n >= int(table.size()))
        return keys;
    for (const KeyRow& row : rows) {
        // Arrow rows are left out because they act on the partner or move a slider: a push button
        // gets Space and Enter, a slider nothing.
        if (row.on != R::None && row.on == table[std::size_t(n)].role && (row.does == D::Hold || row.does == D::Click))
            keys.push_back(row.key);
    }
    for (const std::string_view key : shortcutKeys(table, n, rows))
        keys.push_back(key);
    return keys;
}

} // namespace quorbin
