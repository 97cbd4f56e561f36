// Reading back what the window holds.
#include "windowpixels.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

namespace quorbin {

QImage heldPixels(QWidget& window)
{
    // A repaint is an update request posted to the window; running the posted events paints
    // what is due and flushes it to the platform.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QPixmap pixels = window.screen()->grabWindow(window.winId());
    // On a scaled screen Qt 6.4's offscreen platform hands back only the top-left part of the
    // window; there the window is drawn afresh instead, which is all a screenshot needs.
    const QSize expected = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize();
    if (pixels.size() != expected)
        pixels = window.grab();
    return pixels.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace quorbin
