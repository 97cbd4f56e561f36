// The accessible names of the controls.
#include "accessible.h"

#include <string_view>
#include <variant>

namespace quorbin {

std::string readCaption(std::string_view caption)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = caption.find_first_not_of(blanks);
    // Blank or empty text must leave here: substr with npos as its start would throw
    // std::out_of_range.
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists, so the second search can't fail. For "  TRIS " first is 2 and the last
    // is 5, giving length 4.
    return std::string(caption.substr(first, caption.find_last_not_of(blanks) - first + 1));
}

std::string rowCaption(const std::vector<ControlEntry>& table, int row)
{
    // The row isn't range-checked, and a negative one would wrap to a huge index, so callers test
    // for it first where it may be absent.
    const ControlRef& control = table[std::size_t(row)].control;
    if (const auto* label = std::get_if<Label*>(&control))
        return readCaption((*label)->Caption);
    if (const auto* button = std::get_if<CommandButton*>(&control))
        return (*button)->Caption.empty() ? (*button)->ToolTipText : (*button)->Caption;
    if (const auto* option = std::get_if<OptionButton*>(&control))
        return (*option)->Caption;
    return {};
}

std::string accessibleName(const std::vector<ControlEntry>& table, int n)
{
    const ControlEntry& entry = table[std::size_t(n)];
    if (entry.role == AccessibleRole::Slider)
        return rowCaption(table, entry.caption);
    if (const auto* die = std::get_if<PictureBox*>(&entry.control)) {
        const int face = faceShown((*die)->Picture);
        // The index counts from 0: index 2 showing face 5 reads "DADO 3: 5". Face 0 means no face
        // is shown.
        return "DADO " + std::to_string(entry.index + 1) + ": " + (face ? std::to_string(face) : "non lanciato");
    }
    // A negative title marks a label with no row of its own, which falls through to its plain
    // caption below.
    if (const auto* label = std::get_if<Label*>(&entry.control); label && entry.title >= 0) {
        const std::string row = rowCaption(table, entry.title);
        const std::string value = readCaption((*label)->Caption);
        return value.empty() ? row : row + ": " + value;
    }
    return rowCaption(table, n);
}

bool isDrawnMarked(const PictureBox& die) { return die.BackColor == colour::Yellow && faceShown(die.Picture) != 0; }

} // namespace quorbin
