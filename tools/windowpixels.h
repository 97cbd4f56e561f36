// The window's pixels as the platform holds them, after every pending paint, and writing them out.
#pragma once

#include <QImage>

#include <string>

class QWidget;

namespace quorbin {

// Runs the paints that are due, as the window's next frame would, then reads the window's pixels
// back from the platform: on the offscreen platform its backing store, on a display server the
// window's contents there. Unlike QWidget::grab(), which paints every widget afresh, this shows a
// widget that missed its repaint exactly as a player sees it. A null image when the platform does
// not hand back the whole window, as Qt 6.4's offscreen platform does not on a scaled screen.
QImage heldPixels(QWidget& window);

// Encodes `image` as PNG in memory, then writes it to the file named by the bytes of `file`,
// checking every write and the close: true only when the whole picture is in the file. The
// picture is written to a new file in the same folder, which replaces `file` once it is whole;
// `file` may be /dev/null, and anything else that is not a regular file is refused without being
// opened. Otherwise `why` says what failed (the system's reason, as "No space left on device", or
// "not a regular file"), and `file` is left as it was.
bool writePng(const QImage& image, const std::string& file, std::string& why);

} // namespace quorbin
