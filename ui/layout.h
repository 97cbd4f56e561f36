// Where each control sits, in twips within its container, and how its text is set.
#pragma once

#include <QColor>
#include <QRect>

#include <string_view>

namespace quorbin {

inline constexpr int TwipsPerPixel = 15;
inline constexpr int ClientWidth = 11640 / TwipsPerPixel; // 776
inline constexpr int ClientHeight = 5610 / TwipsPerPixel; // 374

enum class FontRole : unsigned char {
    None,
    ArialBlack8,     // "Arial Black" 8.25
    ArialBlack10,    // "Arial Black" 9.75
    ArialBlack12,    // "Arial Black" 12
    SansSerif8Bold,  // "MS Sans Serif" 8.25 bold
    SansSerif10Bold, // "MS Sans Serif" 9.75 bold
};

enum class Align : unsigned char { Left, Right, Center };

struct Placement {
    int left, top, width, height; // twips, from the container's outer top-left corner
    FontRole font = FontRole::None;
    Align align = Align::Left;
    bool bordered = false;
    QColor text = Qt::black;       // text colour of buttons and option buttons
    QColor background = Qt::white; // background of option buttons, which the model does not hold
    bool hand = false;             // shows the hand pointer always (controls without a MousePointer)

    QRect pixels() const
    {
        return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
    }
};

// The placement of the control called `name` ("Command4(3)"), or nullptr for one not drawn.
const Placement* placementOf(std::string_view name);

// A 0x00BBGGRR colour as Qt's colour.
inline QColor toQColor(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace quorbin
