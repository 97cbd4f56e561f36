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
    return pixels.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace quorbin
