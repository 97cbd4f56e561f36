// The window's pictures, drawn from their geometry at any device pixel ratio.
#pragma once

#include "controls.h"

#include <QImage>
#include <QSize>

namespace quorbin {

// Pictures that are not shown by any control of the form.
enum class Artwork { Background, Icon, HandPointer };

// Hot spot of the hand pointer, at the tip of its index finger.
inline constexpr int HandHotX = 12;
inline constexpr int HandHotY = 1;

// The size of a picture in pixels at device pixel ratio 1; empty for Image::None.
QSize naturalSize(Image image);
QSize naturalSize(Artwork artwork);

// The picture drawn afresh at `ratio` device pixels per pixel: the image has naturalSize × ratio
// device pixels and carries `ratio` as its device pixel ratio. Never a scaled copy of another.
QImage drawPicture(Image image, qreal ratio);
QImage drawPicture(Artwork artwork, qreal ratio);

} // namespace quorbin
