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

// Device pixels of a line one pixel wide at `ratio`: the whole device pixels that the ratio holds,
// at least one. Every line of the window, in its pictures and its edges, follows this one rule, so
// that at a fractional ratio no line comes out wider than another, and two edge lines and a focus
// ring still leave air round the small pictures of a button 25 pixels high.
int lineWidth(qreal ratio);

// The size of a picture in pixels at device pixel ratio 1; empty for Image::None.
QSize naturalSize(Image image);
QSize naturalSize(Artwork artwork);

// The picture drawn afresh at `ratio` device pixels per pixel: the image has naturalSize × ratio
// device pixels and carries `ratio` as its device pixel ratio. Never a scaled copy of another.
QImage drawPicture(Image image, qreal ratio);
QImage drawPicture(Artwork artwork, qreal ratio);

} // namespace quorbin
