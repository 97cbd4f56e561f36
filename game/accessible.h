// What a screen reader is told of each control, for any front end: its name and whether it is
// checked. The names hold what the window shows: "DADO 3: 5", "GIOCATORE: 37", "TRIS".
#pragma once

#include "controltable.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorbin {

// A caption as read: without the leading and trailing blanks (space, tab, the line breaks, the
// form feed) that place it on the screen.
std::string readCaption(std::string_view caption);

// The name of control `n`:
//   a die                    "DADO n: f", or "DADO n: non lanciato" before the throw
//   a label showing a value  its row and its value, "GIOCATORE: 37"; an empty row by its row alone
//   another label            its caption
//   a slider's track         the caption above the slider
//   a button                 its caption, or its tool tip where it shows a picture
//   an option                its caption
// and "" for a frame or the timer. Captions are taken without their leading and trailing blanks.
std::string accessibleName(const std::vector<ControlEntry>& table, int n);

// The caption `row` names a value's row by: a label's without its blanks, a button's or its tool tip.
std::string rowCaption(const std::vector<ControlEntry>& table, int row);

// Whether a die is drawn marked for the next throw: yellow where its face lets the background
// show. The blank die before a throw shows no face, so it is never marked.
bool isDrawnMarked(const PictureBox& die);

} // namespace quorbin
