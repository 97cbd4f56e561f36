// Drawing of the classic edges and of greyed content.
#include "bevel.h"

#include "textblock.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace quorbin {

namespace {

// One-pixel lines: top and left in `topLeft`, bottom and right in `bottomRight`.
void drawBox(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

void drawRaisedEdge(QPainter& p, const QRect& r)
{
    drawBox(p, r, edge::Highlight, edge::DarkShadow);
    drawBox(p, r.adjusted(1, 1, -1, -1), edge::Light, edge::Shadow);
}

void drawPressedEdge(QPainter& p, const QRect& r)
{
    drawBox(p, r, edge::DarkShadow, edge::DarkShadow);
    drawBox(p, r.adjusted(1, 1, -1, -1), edge::Shadow, edge::Shadow);
}

void drawSunkenEdge(QPainter& p, const QRect& r)
{
    drawBox(p, r, edge::Shadow, edge::Highlight);
    drawBox(p, r.adjusted(1, 1, -1, -1), edge::DarkShadow, edge::Light);
}

void drawEtchedOutline(QPainter& p, const QRect& r)
{
    const QRect outer = r.adjusted(0, 0, -1, -1);
    p.setBrush(Qt::NoBrush);
    p.setPen(edge::Shadow);
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    p.setPen(edge::Highlight);
    p.drawRect(outer.adjusted(1, 1, 0, 0));
}

void drawFocusRect(QPainter& p, const QRect& r)
{
    // A white line round a black one: one of the two stands out on any background.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(1, 1, -2, -2));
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
