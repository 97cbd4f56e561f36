// Drawing and caching of the window's pixmaps.
#include "imagestore.h"

#include "bevel.h"

namespace quorbin {

const QPixmap& ImageStore::pixmap(Image image, qreal ratio, bool greyed)
{
    const auto key = std::make_tuple(int(image), ratio, greyed);
    auto found = images_.find(key);
    if (found == images_.end()) {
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

const QCursor& ImageStore::handCursor()
{
    if (!hand_)
        hand_ = QCursor(pixmap(Artwork::HandPointer, 1), HandHotX, HandHotY);
    return *hand_;
}

QIcon ImageStore::windowIcon(qreal screenRatio)
{
    QIcon icon;
    icon.addPixmap(pixmap(Artwork::Icon, 1));
    if (screenRatio != 1)
        icon.addPixmap(pixmap(Artwork::Icon, screenRatio));
    return icon;
}

} // namespace quorbin
