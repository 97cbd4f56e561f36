// Where a control sits on the window and how it draws what its properties do not hold.
#pragma once

#include "controls.h"

#include <cstdint>

namespace quorbin {

// Places and sizes are in twips, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;

enum class FontRole : std::uint8_t {
    None,
    ArialBlack8,     // "Arial Black" 8.25
    ArialBlack10,    // "Arial Black" 9.75
    ArialBlack12,    // "Arial Black" 12
    SansSerif8Bold,  // "MS Sans Serif" 8.25 bold
    SansSerif10Bold, // "MS Sans Serif" 9.75 bold
};

enum class Align : std::uint8_t { Left, Right, Center };

struct Placement {
    // Twips, from the container's outer top-left corner. A label's width is its Width property,
    // which the game changes, so a label's placement leaves it 0.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    FontRole font = FontRole::None;
    Align align = Align::Left;
    bool bordered = false;
    Colour text = 0;                   // text colour of buttons and option buttons
    Colour background = colour::White; // background of option buttons, which their properties lack
    bool hand = false;                 // shows the hand pointer always (controls without a MousePointer)
};

} // namespace quorbin
