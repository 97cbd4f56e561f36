// Draws the pictures' shapes with QPainter: cells in whole device pixels, the other shapes
// antialiased through a transform of `ratio`.
#include "pictures.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace quorbin {

namespace {

QColor colourOf(scene::Rgba c) { return QColor(c.red, c.green, c.blue, c.alpha); }

int devicePixels(qreal ratio, int pixels) { return int(std::lround(pixels * ratio)); }
int deviceLength(qreal ratio, int pixels) { return pixels == 0 ? 0 : std::max(1, devicePixels(ratio, pixels)); }

// The filled span along one axis of a cell whose box runs `length` device pixels from `start`.
std::pair<int, int> spanOf(const scene::Span& span, int start, int length, qreal ratio)
{
    const int inset = deviceLength(ratio, span.inset);
    const int size = deviceLength(ratio, span.size);
    switch (span.align) {
    case scene::Align::Stretch: return {start + inset, length - 2 * inset};
    case scene::Align::Start: return {start + inset, size};
    case scene::Align::Centre: return {start + (length - size) / 2, size};
    case scene::Align::End: return {start + length - inset - size, size};
    }
    return {start, 0};
}

void paint(QPainter& p, const scene::Cell& cell, qreal ratio)
{
    const auto [left, width] = spanOf(cell.across, devicePixels(ratio, cell.x), devicePixels(ratio, cell.width), ratio);
    const auto [top, height] = spanOf(cell.down, devicePixels(ratio, cell.y), devicePixels(ratio, cell.height), ratio);
    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(left, top, width, height), colourOf(cell.fill));
    p.restore();
}

QBrush brushOf(scene::Rgba fill) { return fill.alpha ? QBrush(colourOf(fill)) : QBrush(Qt::NoBrush); }

void paint(QPainter& p, const scene::Ellipse& ellipse, qreal)
{
    p.setBrush(brushOf(ellipse.fill));
    p.setPen(ellipse.stroke.alpha ? QPen(colourOf(ellipse.stroke), ellipse.strokeWidth) : QPen(Qt::NoPen));
    p.drawEllipse(QPointF(ellipse.centreX, ellipse.centreY), ellipse.radiusX, ellipse.radiusY);
}

Qt::PenJoinStyle joinOf(scene::Join join)
{
    switch (join) {
    case scene::Join::Miter: return Qt::SvgMiterJoin;
    case scene::Join::Round: return Qt::RoundJoin;
    case scene::Join::Bevel: return Qt::BevelJoin;
    }
    return Qt::SvgMiterJoin;
}

void paint(QPainter& p, const scene::Path& path, qreal)
{
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const scene::Segment& s : path.segments) {
        switch (s.command) {
        case 'M': outline.moveTo(s.x, s.y); break;
        case 'L': outline.lineTo(s.x, s.y); break;
        case 'Q': outline.quadTo(s.cx, s.cy, s.x, s.y); break;
        case 'Z': outline.closeSubpath(); break;
        default: break;
        }
    }
    QPen pen(Qt::NoPen);
    if (path.stroke.alpha) {
        // Round caps with a round join show only where a path is open. The SVG writer ends a
        // closed outline with a line back to its start rather than a close, which Qt's stroker
        // still takes as closed but other SVG renderers would draw with a notch at that corner.
        const Qt::PenCapStyle cap = path.join == scene::Join::Round ? Qt::RoundCap : Qt::FlatCap;
        pen = QPen(colourOf(path.stroke), path.strokeWidth, Qt::SolidLine, cap, joinOf(path.join));
        pen.setMiterLimit(4);
    }
    p.setBrush(brushOf(path.fill));
    p.setPen(pen);
    p.drawPath(outline);
}

// The file that Qt draws `font` from, or an empty string: of the single faces that fontconfig lists
// for the family and style, the file whose 'head' table (version, checksum, dates) is the one of
// Qt's own face. The first file listed need not be the one Qt chose.
QString qtFileOf(const QFont& font, const QFontInfo& info)
{
    const QByteArray head = QRawFont::fromFont(font).fontTable("head");
    if (head.isEmpty())
        return {};
    const QByteArray family = info.family().toUtf8();
    const QByteArray style = info.styleName().toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, wanted);
    QString file;
    for (int k = 0; found && k < found->nfont && file.isEmpty(); ++k) {
        FcChar8* name = nullptr;
        int index = 0;
        // A collection's other faces would need their index passed on: take single faces only.
        if (FcPatternGetString(found->fonts[k], FC_FILE, 0, &name) != FcResultMatch
            || (FcPatternGetInteger(found->fonts[k], FC_INDEX, 0, &index) == FcResultMatch && index != 0))
            continue;
        const QString candidate = QFile::decodeName(reinterpret_cast<const char*>(name));
        if (QRawFont(candidate, font.pixelSize(), font.hintingPreference()).fontTable("head") == head)
            file = candidate;
    }
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return file;
}

// The file the digits of `font` are drawn from. Where Qt resolves the font to Liberation Sans Bold,
// always the one file the build names: a machine may carry two versions of the family
// (fonts-liberation's 1.07 beside fonts-liberation2's 2.1.5), and which of them Qt takes depends on
// the order fontconfig lists them in, so the pictures would change with the fonts installed beside
// them. Any other face (Arial, where installed) is drawn from the file Qt chose.
QString fileOf(const QFont& font)
{
    const QFontInfo info(font);
    if (info.family() == QLatin1String("Liberation Sans") && info.weight() == QFont::Bold
        && QFile::exists(QStringLiteral(QUORBIN_DIGITS_FONT)))
        return QStringLiteral(QUORBIN_DIGITS_FONT);
    return qtFileOf(font, info);
}

struct OwnFace {
    QString file;
    QRawFont face;
};

// The face of `font` as a font of the pictures' own, loaded once from its file. Every font engine
// of a family shares one FreeType face, and drawing text leaves that face moved by the sub-pixel
// offset of the last glyph drawn, which then moves the outlines that Qt takes from it: a picture's
// digits would come out one way in a fresh process and another once the window has drawn its
// labels. A face of its own is used for nothing else. Invalid where the face has no file.
OwnFace ownFace(const QFont& font)
{
    static std::mutex guard;
    static QHash<QString, OwnFace> faces;
    const QFontInfo info(font);
    const QString key =
        info.family() + QLatin1Char('\n') + info.styleName() + QLatin1Char('\n') + QString::number(font.pixelSize());
    const std::lock_guard lock(guard);
    auto face = faces.find(key);
    if (face == faces.end()) {
        OwnFace own{fileOf(font), {}};
        if (!own.file.isEmpty())
            own.face.loadFromFile(own.file, font.pixelSize(), font.hintingPreference());
        face = faces.insert(key, own);
    }
    return *face;
}

QFont fontOf(const scene::Text& text)
{
    QFont font;
    QStringList families;
    for (const std::string& family : text.families)
        families.append(QString::fromStdString(family));
    font.setFamilies(families);
    font.setPixelSize(text.pixelSize);
    font.setWeight(QFont::Weight(text.weight));
    return font;
}

// The outline of `text` set on the baseline from the origin, glyph after glyph.
QPainterPath outlineOf(const QFont& font, const QString& text)
{
    QPainterPath outline;
    const QRawFont face = ownFace(font).face;
    if (!face.isValid()) {
        outline.addText(0, 0, font, text);
        return outline;
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    QPointF pen;
    for (qsizetype k = 0; k < glyphs.size(); ++k) {
        outline.addPath(face.pathForGlyph(glyphs[k]).translated(pen));
        pen += advances[k];
    }
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

void paint(QPainter& p, const scene::Text& text, qreal)
{
    QPainterPath glyphs = outlineOf(fontOf(text), QString::fromStdString(text.text));
    glyphs.translate(QPointF(text.centreX, text.centreY) - glyphs.boundingRect().center());
    p.fillPath(glyphs, colourOf(text.fill));
}

QSize sizeOf(const scene::Picture& picture) { return {picture.width, picture.height}; }

} // namespace

void paintPicture(QPainter& painter, const scene::Picture& picture, qreal ratio)
{
    painter.save();
    if (picture.background.alpha)
        painter.fillRect(QRect(QPoint(0, 0), sizeOf(picture) * ratio), colourOf(picture.background));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    for (const scene::Shape& shape : picture.shapes)
        std::visit([&](const auto& s) { paint(painter, s, ratio); }, shape);
    painter.restore();
}

QImage drawPicture(const scene::Picture& picture, qreal ratio)
{
    const QSize size = sizeOf(picture);
    if (size.isEmpty())
        return {};
    // Painted onto the device pixels themselves, since a painter does not scale below ratio 1.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintPicture(p, picture, ratio);
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QString fontFileOf(const scene::Text& text)
{
    const OwnFace face = ownFace(fontOf(text));
    return face.face.isValid() ? face.file : QString();
}

QImage drawPicture(Image image, qreal ratio) { return drawPicture(scene::describe(image), ratio); }
QImage drawPicture(Artwork artwork, qreal ratio) { return drawPicture(scene::describe(artwork), ratio); }

QSize naturalSize(Image image)
{
    const scene::Size size = scene::sizeOf(image);
    return {size.width, size.height};
}

QSize naturalSize(Artwork artwork)
{
    const scene::Size size = scene::sizeOf(artwork);
    return {size.width, size.height};
}

} // namespace quorbin
