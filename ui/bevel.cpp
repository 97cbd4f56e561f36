// Drawing of the classic edges and of greyed content.
#include "bevel.h"

#include "devicepixels.h"
#include "textblock.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace quorbin {

namespace {

// Lines `width` device pixels wide along the inside of the device rectangle `r`: top and left in
// `topLeft`, bottom and right in `bottomRight`.
void drawBox(QPainter& p, const QRect& r, int width, const QColor& topLeft, const QColor& bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width() - width, width), topLeft);
    p.fillRect(QRect(r.left(), r.top(), width, r.height() - width), topLeft);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), bottomRight);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), bottomRight);
}

// Two boxes of lines, the first along the edge of `r` and the second just inside it.
void drawEdge(QPainter& p, const QRect& r, const QColor (&colours)[4])
{
    const DevicePixels device(p);
    const QRect outer = device.map(r);
    const int w = device.line();
    drawBox(p, outer, w, colours[0], colours[1]);
    drawBox(p, outer.adjusted(w, w, -w, -w), w, colours[2], colours[3]);
}

} // namespace

void drawRaisedEdge(QPainter& p, const QRect& r)
{
    drawEdge(p, r, {edge::Highlight, edge::DarkShadow, edge::Light, edge::Shadow});
}

void drawPressedEdge(QPainter& p, const QRect& r)
{
    drawEdge(p, r, {edge::DarkShadow, edge::DarkShadow, edge::Shadow, edge::Shadow});
}

void drawSunkenEdge(QPainter& p, const QRect& r)
{
    drawEdge(p, r, {edge::Shadow, edge::Highlight, edge::DarkShadow, edge::Light});
}

QRect insideEdge(QPainter& p, const QRect& r)
{
    const DevicePixels device(p);
    const int w = 2 * device.line();
    return device.map(r).adjusted(w, w, -w, -w);
}

void drawEtchedOutline(QPainter& p, const QRect& r)
{
    // A grey outline with a white one a line further in and down: the groove.
    const DevicePixels device(p);
    const QRect outer = device.map(r);
    const int w = device.line();
    device.outline(outer.adjusted(0, 0, -w, -w), w, edge::Shadow);
    device.outline(outer.adjusted(w, w, 0, 0), w, edge::Highlight);
}

void drawBorder(QPainter& p, const QRect& r, const QColor& colour)
{
    const DevicePixels device(p);
    device.outline(device.map(r), device.line(), colour);
}

void drawFocusRing(QPainter& p, const QRect& outer)
{
    // A white line round a black one: one of the two stands out on any background.
    const DevicePixels device(p);
    const int w = device.line();
    device.outline(outer, w, Qt::white);
    device.outline(outer.adjusted(w, w, -w, -w), w, Qt::black);
}

void drawFocusAround(QPainter& p, const QRect& content, const QRect& bounds)
{
    // One line of air between the content and the ring, on every side alike where there is room.
    const DevicePixels device(p);
    const int w = 3 * device.line();
    drawFocusRing(p, content.adjusted(-w, -w, w, w) & bounds);
}

bool showsFocus(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawGreyedText(QPainter& p, const TextBlock& text)
{
    p.setPen(edge::Highlight);
    text.draw(p, QPoint(1, 1));
    p.setPen(edge::Shadow);
    text.draw(p);
}

QPixmap greyedPixmap(const QPixmap& picture)
{
    // Pixels darker than the paper become the ink of the greyed picture.
    const QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage ink(source.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(in[x]) > 127 && qGray(in[x]) < 224)
                out[x] = qRgb(0, 0, 0);
        }
    }
    const qreal ratio = picture.devicePixelRatio();
    auto tinted = [&ink](const QColor& colour) {
        QImage copy = ink;
        QPainter p(&copy);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(copy.rect(), colour);
        return copy;
    };
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter p(&result);
        const int step = qMax(1, qRound(ratio));
        p.drawImage(step, step, tinted(edge::Highlight));
        p.drawImage(0, 0, tinted(edge::Shadow));
    }
    result.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(result);
}

} // namespace quorbin
