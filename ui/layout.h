// The window's size and the conversions from the control table's twips and colours to Qt's pixels
// and colours.
#pragma once

#include "controlframe.h"
#include "placement.h"

#include <QColor>
#include <QRect>

namespace quorbin {

inline constexpr int ClientWidth = 11640 / TwipsPerPixel; // 776
inline constexpr int ClientHeight = 5610 / TwipsPerPixel; // 374

// A placement's rectangle in pixels within its container.
inline QRect pixels(const Placement& at)
{
    return {at.left / TwipsPerPixel, at.top / TwipsPerPixel, at.width / TwipsPerPixel, at.height / TwipsPerPixel};
}

// A rectangle of whole pixels as Qt's rectangle.
inline QRect toQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

// A 0x00BBGGRR colour as Qt's colour.
inline QColor toQColor(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace quorbin
