// Drawing and caching of the window's pixmaps.
#include "imagestore.h"

#include "bevel.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorbin {

// Draws pictures on first request and keeps them in maps keyed by picture and ratio, whose entries
// are never erased or moved, so returned references last as long as the store. The hand cursor is
// built from that cache at the ratio setScreenRatio() last settled. Widgets that ask for it before
// drawHand() wait in a list.
const QPixmap& ImageStore::pixmap(Image image, qreal ratio, bool greyed)
{
    const auto key = std::make_tuple(int(image), ratio, greyed);
    auto found = images_.find(key);
    if (found == images_.end()) {
        // The greyed copy is made from the plain picture, which the inner call caches as well.
        QPixmap drawn =
            greyed ? greyedPixmap(pixmap(image, ratio, false)) : QPixmap::fromImage(drawPicture(image, ratio));
        found = images_.emplace(key, std::move(drawn)).first;
    }
    return found->second;
}

const QPixmap& ImageStore::pixmap(Artwork artwork, qreal ratio)
{
    const auto key = std::make_tuple(int(artwork), ratio);
    auto found = artwork_.find(key);
    if (found == artwork_.end())
        found = artwork_.emplace(key, QPixmap::fromImage(drawPicture(artwork, ratio))).first;
    return found->second;
}

qreal pointerRatio(qreal screenRatio, int themeSize, bool themeScales)
{
    // The classic pointer is 32 pixels square, like the arrow of a theme of that size.
    const qreal themeDevicePixels = themeScales ? themeSize * screenRatio : themeSize;
    // Size 48 on ratio 2: scaled, 96 / 32 = 3 wins; unscaled, 48 / 32 = 1.5 loses to 2. An unset
    // size gives 0, so the screen's ratio stands.
    return std::max(screenRatio, themeDevicePixels / 32);
}

bool ImageStore::setScreenRatio(qreal ratio)
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const qreal pointer = pointerRatio(ratio, qEnvironmentVariableIntValue("XCURSOR_SIZE"), wayland);
    if (pointer == pointerRatio_)
        return false;
    pointerRatio_ = pointer;
    return true;
}

const QCursor& ImageStore::handCursor()
{
    auto found = hands_.find(pointerRatio_);
    if (found == hands_.end()) {
        // The platforms put the hot spot on that pixel of the drawn image, not of the picture.
        const QPixmap& hand = pixmap(Artwork::HandPointer, pointerRatio_);
        const QCursor cursor(hand, int(std::lround(HandHotX * pointerRatio_)),
                             int(std::lround(HandHotY * pointerRatio_)));
        found = hands_.emplace(pointerRatio_, cursor).first;
    }
    return found->second;
}

void ImageStore::pointWith(QWidget& w, bool hand)
{
    // An earlier request is dropped first, so a widget waits at most once and one set back to the
    // arrow gets no hand later.
    std::erase(waiting_, &w);
    if (!hand)
        w.unsetCursor();
    else if (handDrawn_)
        w.setCursor(handCursor());
    else
        waiting_.push_back(&w);
}

void ImageStore::drawHand()
{
    handDrawn_ = true;
    for (QWidget* w : std::exchange(waiting_, {}))
        w->setCursor(handCursor());
}

QIcon ImageStore::windowIcon()
{
    QIcon icon;
    for (const int size : IconSizes) {
        QImage drawn = drawPicture(Artwork::Icon, size / 32.0);
        // Ratio 1 makes the logical size equal the pixel size, whatever ratio drew it.
        drawn.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(drawn));
    }
    return icon;
}

} // namespace quorbin
