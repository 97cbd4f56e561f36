// The classic three-dimensional edges: raised buttons, sunken boxes, etched frames, greyed text.
#pragma once

#include "layout.h"

#include <QColor>
#include <QRect>

class QPainter;
class QPixmap;
class QWidget;

namespace quorbin {

class TextBlock;

namespace edge {
inline const QColor Highlight = toQColor(edgeColour::Highlight);
inline const QColor Light = toQColor(edgeColour::Light);
inline const QColor Shadow = toQColor(edgeColour::Shadow);
inline const QColor DarkShadow = toQColor(edgeColour::DarkShadow);
} // namespace edge

// Two-line edges around `r` (inclusive of its outer pixels). Each line is lineWidth() device
// pixels wide, on device pixels, so that it is as wide on every side.
void drawRaisedEdge(QPainter& p, const QRect& r);
void drawPressedEdge(QPainter& p, const QRect& r);
void drawSunkenEdge(QPainter& p, const QRect& r);
// The device pixels inside those two lines.
QRect insideEdge(QPainter& p, const QRect& r);
// A grooved line just inside the edges of `r`.
void drawEtchedOutline(QPainter& p, const QRect& r);
// A line of `colour` just inside the edges of `r`.
void drawBorder(QPainter& p, const QRect& r, const QColor& colour);
// The focus ring, two lines, white outside black, just inside `outer` in device pixels.
void drawFocusRing(QPainter& p, const QRect& outer);
// The focus ring round `content` in device pixels (a caption's ink, a picture), a line of air
// between them on every side, within `bounds` (the device pixels inside the control's edges): a
// side with no room for it lies along the edge of `bounds`.
void drawFocusAround(QPainter& p, const QRect& content, const QRect& bounds);
// Whether `widget` shows its focus: only once the keyboard has moved the focus in its window, as
// on classic desktops, so that a player using the mouse never sees it.
bool showsFocus(const QWidget& widget);

// Text as a disabled control shows it: grey, with a white copy one pixel down and right.
void drawGreyedText(QPainter& p, const TextBlock& text);
// A picture as a disabled button shows it: its dark pixels grey over a white shadow.
QPixmap greyedPixmap(const QPixmap& picture);

} // namespace quorbin
