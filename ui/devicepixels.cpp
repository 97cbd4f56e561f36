// Mapping to device pixels and drawing on them.
#include "devicepixels.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace quorbin {

int lineWidth(qreal ratio)
{
    // A ratio a hair below a whole number (a scale factor stored in floating point) counts as it.
    return std::max(1, int(std::floor(ratio + 1.0 / 64)));
}

DevicePixels::DevicePixels(QPainter& p)
    : p_(p),
      toDevice_(p.deviceTransform()),
      line_(lineWidth(p.device()->devicePixelRatioF()))
{
    p_.save();
    // The painter's full transform is its world transform followed by the widget's offset and the
    // ratio's scale; this world transform undoes the two.
    p_.setWorldTransform(toDevice_.inverted() * p_.worldTransform());
}

DevicePixels::~DevicePixels() { p_.restore(); }

QRect DevicePixels::map(const QRect& r) const
{
    const QRectF mapped = toDevice_.mapRect(QRectF(r));
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

QPoint DevicePixels::map(QPoint at) const { return toDevice_.map(QPointF(at)).toPoint(); }

void DevicePixels::outline(const QRect& r, int width, const QColor& colour) const
{
    p_.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    p_.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    p_.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    p_.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

void DevicePixels::drawPixmap(QPoint at, const QPixmap& picture) const
{
    // The target is as many device pixels as the picture has: drawn one to one, never scaled.
    p_.drawPixmap(QRect(at, picture.size()), picture);
}

} // namespace quorbin
