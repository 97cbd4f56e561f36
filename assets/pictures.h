// The window's pictures drawn with QPainter from their shapes, at any device pixel ratio.
#pragma once

#include "controls.h"
#include "scene.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace quorbin {

// The size of a picture in pixels at device pixel ratio 1; empty for Image::None.
QSize naturalSize(Image image);
QSize naturalSize(Artwork artwork);

// The picture drawn afresh at `ratio` device pixels per pixel: the image has naturalSize × ratio
// device pixels and carries `ratio` as its device pixel ratio. Never a scaled copy of another.
QImage drawPicture(Image image, qreal ratio);
QImage drawPicture(Artwork artwork, qreal ratio);
QImage drawPicture(const scene::Picture& picture, qreal ratio);

// Paints the picture's shapes, background included, on a painter whose coordinates are device
// pixels, at `ratio` device pixels per pixel of the picture.
void paintPicture(QPainter& painter, const scene::Picture& picture, qreal ratio);

// The font file that `text` is drawn from: the file of the face Qt resolves for its families, size
// and weight. Empty where that face has no file of its own, and the text is drawn by Qt's face.
QString fontFileOf(const scene::Text& text);

} // namespace quorbin
