// Drawing and caching of the window's pixmaps.
#include "imagestore.h"

#include "bevel.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorbin {

namespace {

// An icon of pixmaps drawn in a few sizes, handed out as they are. Qt's own engine puts every
// pixmap it hands out into QPixmapCache, whose flush timer then wakes the idle program half a
// minute later; this one keeps nothing beyond its pixmaps, and scales only for a size it lacks.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::vector<QPixmap> pixmaps) : pixmaps_(std::move(pixmaps)) {}

    QIconEngine* clone() const override { return new DrawnIconEngine(pixmaps_); }
    bool isNull() override { return pixmaps_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const QPixmap& p : pixmaps_)
                sizes.append(p.size());
        return sizes;
    }

    // The size handed out for `size`: the best pixmap's, shrunk to fit where it is larger.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QPixmap* best = bestFor(size);
        if (!best)
            return {};
        QSize actual = best->size();
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap* best = bestFor(size);
        if (!best)
            return {};
        const QSize actual = actualSize(size, mode, state);
        if (best->size() == actual)
            return *best;
        return best->scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap p = pixmap(size * scale, mode, state);
        p.setDevicePixelRatio(scale);
        return p;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        const QPixmap p = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, p);
    }

private:
    // The smallest pixmap at least as large as `size` each way, else the largest.
    const QPixmap* bestFor(const QSize& size) const
    {
        const QPixmap* best = nullptr;
        for (const QPixmap& p : pixmaps_) {
            const bool covers = p.width() >= size.width() && p.height() >= size.height();
            const bool bestCovers = best && best->width() >= size.width() && best->height() >= size.height();
            if (!best || (covers && (!bestCovers || p.width() < best->width()))
                || (!covers && !bestCovers && p.width() > best->width()))
                best = &p;
        }
        return best;
    }

    std::vector<QPixmap> pixmaps_;
};

} // namespace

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
    std::vector<QPixmap> pixmaps;
    for (const int size : IconSizes) {
        QImage drawn = drawPicture(Artwork::Icon, size / 32.0);
        drawn.setDevicePixelRatio(1);
        pixmaps.push_back(QPixmap::fromImage(drawn));
    }
    return QIcon(new DrawnIconEngine(std::move(pixmaps)));
}

} // namespace quorbin
