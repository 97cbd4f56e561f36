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
    const QPixmap pixels = window.screen()->grabWindow(window.winId());
    // A picture of another size is not the whole window (Qt 6.4's offscreen platform hands back
    // only the top-left part of its store on a scaled screen): nothing rather than part of it.
    const QSize expected = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize();
    if (pixels.size() != expected)
        return {};
    return pixels.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace quorbin
