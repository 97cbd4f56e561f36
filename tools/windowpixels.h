// The window's pixels as the platform holds them, after every pending paint.
#pragma once

#include <QImage>

class QWidget;

namespace quorbin {

// Runs the paints that are due, as the window's next frame would, then reads the window's pixels
// back from the platform: on the offscreen platform its backing store, on a display server the
// window's contents there. Unlike QWidget::grab(), which paints every widget afresh, this shows a
// widget that missed its repaint exactly as a player sees it. A null image when the platform does
// not hand back the whole window, as Qt 6.4's offscreen platform does not on a scaled screen.
QImage heldPixels(QWidget& window);

} // namespace quorbin
