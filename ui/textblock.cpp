// Line breaking and baselines of a caption.
#include "textblock.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace quorbin {

TextBlock::TextBlock(const QString& text, const QFont& font, LineMetrics metrics, const QRect& area, CaptionPlace place)
    : text_(text),
      font_(font),
      area_(area)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(area.width());
    layout.endLayout();

    const PixelRect room{area.left(), area.top(), area.width(), area.height()};
    const int top = captionTop(room, layout.lineCount(), metrics.height, place);
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        const qreal left = lineLeft(room, line.naturalTextWidth(), place);
        const QString lineText = text.mid(line.textStart(), line.textLength());
        const int baseline = lineBaseline(top, n, metrics.height, metrics.ascent);
        // A caption of one line was shaped whole, as drawText shapes it; a line of several is
        // shaped again on its own.
        const bool whole = layout.lineCount() == 1 && lineText.size() == text.size();
        lines_.push_back(
            {lineText, left, baseline,
             whole ? placed(line, QPointF(left, baseline)) : shapedAt(lineText, font, QPointF(left, baseline))});
    }
}

QList<QGlyphRun> TextBlock::shapedAt(const QString& text, const QFont& font, QPointF baseline)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return placed(line, baseline);
}

QList<QGlyphRun> TextBlock::placed(const QTextLine& line, QPointF baseline)
{
    // The line lies at the layout's origin, its first glyph at x = 0. drawText cuts the line's
    // start down to a 64th of a pixel before the painter scales it to the device; so do the glyphs
    // here, which on a scaled screen then fall where drawText puts them.
    const QPointF origin(std::trunc(baseline.x() * 64) / 64, baseline.y() - line.ascent());
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at += origin;
        run.setPositions(positions);
    }
    return runs;
}

void TextBlock::draw(QPainter& p, QPoint offset) const
{
    for (const Line& line : lines_) {
        for (const QGlyphRun& run : line.glyphs)
            p.drawGlyphRun(offset, run);
    }
}

QRect TextBlock::inkBounds() const
{
    // The outlines, since the font's own tight rectangles are whole-pixel guesses.
    QPainterPath outlines;
    for (const Line& line : lines_)
        outlines.addText(QPointF(line.left, line.baseline), font_, line.text);
    return outlines.boundingRect().toAlignedRect();
}

QRect TextBlock::inkOnDevice(const QPainter& p, QPoint offset) const
{
    if (lines_.empty())
        return {};
    // The copy is moved by whole device pixels only, so that each glyph falls on the same pixels,
    // with the same smoothing, as on the device.
    const QTransform toDevice = p.deviceTransform();
    const QRect around =
        toDevice.mapRect(QRectF(inkBounds().translated(offset).adjusted(-2, -2, 2, 2))).toAlignedRect();
    QImage copy(around.size(), QImage::Format_RGB32);
    copy.fill(Qt::white);
    QPainter q(&copy);
    q.setRenderHints(p.renderHints());
    q.setTransform(toDevice * QTransform::fromTranslate(-around.left(), -around.top()));
    q.setPen(Qt::black);
    draw(q, offset);
    q.end();
    QRect ink;
    for (int y = 0; y < copy.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(around.topLeft());
}

} // namespace quorbin
