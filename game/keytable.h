// The window's keys, for every front end: which key does what to the control that has the focus,
// and which keys press a control from anywhere in the window. Each front end turns its own key
// events into these names and does what the table says; the accessible key bindings and the
// page's aria-keyshortcuts are read from it too.
#pragma once

#include "controltable.h"
#include "sliderscale.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorbin {

// What a key does.
enum class KeyDoes : std::uint8_t {
    Hold,        // presses the focused control down; the click comes as the key is let go
    Click,       // clicks the control at once, as the mouse does at its centre
    OtherOption, // chooses the other option of the focused pair, as a click on it, and focuses it
    SliderStep,  // moves the focused slider by its step, as a press at the value's pixel
};

struct KeyRow {
    // The key, as aria-keyshortcuts names it: "Space", "Enter", "ArrowLeft", "PageUp", "R".
    std::string_view key;
    // The role of the focused control the key acts on; None for a key of the whole window, which
    // clicks `control` wherever the focus is in the window.
    AccessibleRole on = AccessibleRole::None;
    KeyDoes does = KeyDoes::Click;
    SliderKey step = SliderKey::Left; // for SliderStep
    // for a key of the whole window: the control's name. Its "= {}" lets a row leave it out without
    // g++'s missing-initializer warning.
    std::string_view control = {}; // NOLINT(readability-redundant-member-init)
};

// Every row, in the order a front end tries them: the focused control's keys before the window's.
// Space holds a button, a die or an option down, and Enter clicks a push button at once, on both
// front ends: a page's button answers Enter, and a player who has learnt one edition finds the
// same keys in the other.
std::span<const KeyRow> keyRows();

// The distinct key names of the table, in their first row's order; a key's number is its index.
const std::vector<std::string_view>& keyNames();

// What a key does now, and to which control.
struct KeyAction {
    KeyDoes does = KeyDoes::Click;
    int control = -1; // the control it acts on: the focused one, its partner, or a window key's
    SliderKey step = SliderKey::Left;
};

// What `key` does with control `focused` (-1 for none in the window) holding the focus. A window
// key acts only while the mouse could click its control, and an option's arrows only while its
// partner is seen: otherwise, as for a key the table does not give, nothing.
// `rows` is the table of keys read, keyRows() unless given.
std::optional<KeyAction> keyAction(const std::vector<ControlEntry>& table, int focused, std::string_view key,
                                   std::span<const KeyRow> rows = keyRows());

// The keys of the whole window that click control `n`.
std::vector<std::string_view> shortcutKeys(const std::vector<ControlEntry>& table, int n,
                                           std::span<const KeyRow> rows = keyRows());

// Every key that presses control `n`: those it answers with the focus, then its window keys.
std::vector<std::string_view> pressingKeys(const std::vector<ControlEntry>& table, int n,
                                           std::span<const KeyRow> rows = keyRows());

} // namespace quorbin
