// Draws each picture from its geometry: die faces, number faces, the blank die, the category
// button pictures and the background in code; the icon and the hand pointer from their SVG files.
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quorbin {

namespace {

// Pip places per face as (column, row) on the 3 × 3 grid; 2 and 3 run top left to bottom right.
using Pips = std::array<std::pair<int, int>, 6>;
struct FacePips {
    int count;
    Pips at;
};
constexpr std::array<FacePips, 6> Faces = {{
    {1, {{{1, 1}}}},
    {2, {{{0, 0}, {2, 2}}}},
    {3, {{{0, 0}, {1, 1}, {2, 2}}}},
    {4, {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}}},
    {5, {{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}}},
    {6, {{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}}},
}};

constexpr QColor Red(255, 0, 0);
constexpr QColor Blue(0, 0, 255);

constexpr std::array<QColor, 6> DiscColours = {
    QColor(192, 192, 192), QColor(0, 153, 255),  QColor(255, 0, 0),
    QColor(255, 0, 255),   QColor(255, 153, 51), QColor(0, 255, 0),
};

QImage canvas(QSize size, qreal ratio, QColor fill)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

void drawDieFace(QPainter& p, int face)
{
    // Pips 21 across, centred on the pixels 18, 47 and 76.
    constexpr std::array<qreal, 3> Centres = {18.5, 47.5, 76.5};
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    const FacePips& pips = Faces[face - 1];
    for (int n = 0; n < pips.count; ++n)
        p.drawEllipse(QPointF(Centres[pips.at[n].first], Centres[pips.at[n].second]), 10.5, 10.5);
}

QFont digitFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// A digit filled in black with its outline centred on `centre`.
void drawDigit(QPainter& p, char digit, QPointF centre, int pixelSize)
{
    QPainterPath path;
    path.addText(0, 0, digitFont(pixelSize), QString(QChar(digit)));
    path.translate(centre - path.boundingRect().center());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
}

void drawNumberFace(QPainter& p, int face)
{
    // The disc covers the pixels 29..65 across and 28..65 down, with a one-pixel black outline.
    const QRectF disc(29, 28, 37, 38);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(DiscColours[face - 1]);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    drawDigit(p, char('0' + face), disc.center(), 28);
}

void drawBlankDie(QPainter& p)
{
    // A ring 63 across on the outside and two pixels thick, centred on pixel (47, 47).
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawEllipse(QPointF(47.5, 47.5), 30.5, 30.5);
}

// A row of small dice: 12 × 12 squares with a black border, 2 × 2 pips, one white pixel apart.
// Drawn in whole device pixels, every die alike: each border lineWidth() device pixels and each
// pip as many as twice the ratio rounds to, so that no die comes out unlike another.
void drawSmallDice(QImage& image, qreal ratio, std::initializer_list<int> faces, QColor pipColour)
{
    const auto device = [ratio](qreal pixels) { return int(std::lround(pixels * ratio)); };
    const int size = device(12);
    const int line = lineWidth(ratio);
    const int pip = std::max(1, device(2));
    // Pips 2, 5 and 8 pixels in; the outer two mirror each other and the middle one is centred.
    const int near = device(2);
    const std::array<int, 3> offsets = {near, (size - pip) / 2, size - near - pip};
    const qreal saved = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    QPainter p(&image);
    int n = 0;
    for (const int face : faces) {
        const QRect die(device(1 + 13 * n++), device(1), size, size);
        p.fillRect(die, Qt::black);
        p.fillRect(die.adjusted(line, line, -line, -line), Qt::white);
        const FacePips& pips = Faces[face - 1];
        for (int k = 0; k < pips.count; ++k)
            p.fillRect(die.left() + offsets[pips.at[k].first], die.top() + offsets[pips.at[k].second], pip, pip,
                       pipColour);
    }
    p.end();
    image.setDevicePixelRatio(saved);
}

void drawBackground(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 2, 32, 32));
    drawDigit(p, '3', QPointF(17.5, 18), 26);
}

QImage drawSvg(const QString& resource, QSize size, qreal ratio)
{
    // Rendered onto the device pixels themselves, since a painter does not scale below ratio 1.
    QImage image = canvas(size, ratio, Qt::transparent);
    image.setDevicePixelRatio(1);
    QSvgRenderer svg(resource);
    QPainter p(&image);
    svg.render(&p, QRectF(image.rect()));
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

int faceOf(Image image, Image first) { return int(image) - int(first) + 1; }

} // namespace

int lineWidth(qreal ratio)
{
    // A ratio a hair below a whole number (a scale factor stored in floating point) counts as it.
    return std::max(1, int(std::floor(ratio + 1.0 / 64)));
}

QSize naturalSize(Image image)
{
    if (image == Image::None)
        return {};
    if (image >= Image::NumberFace2 && image <= Image::NumberFace6)
        return {95, 97}; // two transparent rows more at the bottom
    if (image >= Image::TwoDice1 && image <= Image::TwoDice6)
        return {27, 14};
    if (image == Image::SmallStraight)
        return {53, 14};
    if (image == Image::LargeStraight)
        return {66, 14};
    return {95, 95}; // the die faces, number face 1 and the blank die
}

QSize naturalSize(Artwork artwork)
{
    switch (artwork) {
    case Artwork::Background: return {35, 36};
    case Artwork::Icon:
    case Artwork::HandPointer: return {32, 32};
    }
    return {};
}

QImage drawPicture(Image image, qreal ratio)
{
    const QSize size = naturalSize(image);
    if (size.isEmpty())
        return {};
    const bool opaque = image == Image::BlankDie || image >= Image::TwoDice1;
    QImage result = canvas(size, ratio, opaque ? Qt::white : Qt::transparent);
    if (image >= Image::TwoDice1 && image <= Image::TwoDice6) {
        const int face = faceOf(image, Image::TwoDice1);
        drawSmallDice(result, ratio, {face, face}, Red);
    } else if (image == Image::SmallStraight) {
        drawSmallDice(result, ratio, {1, 2, 3, 4}, Blue);
    } else if (image == Image::LargeStraight) {
        drawSmallDice(result, ratio, {1, 2, 3, 4, 5}, Blue);
    } else {
        QPainter p(&result);
        if (image >= Image::DieFace1 && image <= Image::DieFace6)
            drawDieFace(p, faceOf(image, Image::DieFace1));
        else if (image >= Image::NumberFace1 && image <= Image::NumberFace6)
            drawNumberFace(p, faceOf(image, Image::NumberFace1));
        else if (image == Image::BlankDie)
            drawBlankDie(p);
    }
    return result;
}

QImage drawPicture(Artwork artwork, qreal ratio)
{
    const QSize size = naturalSize(artwork);
    switch (artwork) {
    case Artwork::Background: {
        QImage result = canvas(size, ratio, Red);
        QPainter p(&result);
        drawBackground(p);
        return result;
    }
    case Artwork::Icon: return drawSvg(QStringLiteral(":/assets/icon.svg"), size, ratio);
    case Artwork::HandPointer: return drawSvg(QStringLiteral(":/assets/hand.svg"), size, ratio);
    }
    return {};
}

} // namespace quorbin
