// A caption set line by line the way the classic faces set it, whichever face draws it.
#pragma once

#include "fonts.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace quorbin {

class TextBlock {
public:
    TextBlock() = default;
    // Breaks `text` at word boundaries to the width of `area` (with Qt::TextWordWrap) and puts
    // each line's baseline the classic ascent below the line's top, the lines one classic
    // height apart; `flags` aligns the block as QPainter::drawText would.
    TextBlock(const QString& text, const QFont& font, LineMetrics metrics, const QRect& area, int flags);

    // Draws the lines in the painter's pen, moved by `offset`.
    void draw(QPainter& p, QPoint offset = {}) const;
    const QString& text() const { return text_; }
    const QRect& area() const { return area_; }
    // lineCount, baseline and inkBounds are not used in drawing: they let the caption tests check
    // where the lines fall and that the glyphs fit their area.
    int lineCount() const { return int(lines_.size()); }
    // The baseline of line `n`, in the widget's coordinates (the area's top included).
    int baseline(int n) const { return lines_[std::size_t(n)].baseline; }
    // The pixels the glyphs cover, in the widget's coordinates.
    QRect inkBounds() const;
    // The device pixels that draw(p, offset) inks, in p's device pixels: found by drawing the lines
    // once more on pixels of their own, for a focus ring that must keep clear of every glyph.
    QRect inkOnDevice(const QPainter& p, QPoint offset = {}) const;

private:
    struct Line {
        QString text;
        qreal left;
        int baseline;
    };
    QString text_;
    QFont font_;
    QRect area_;
    std::vector<Line> lines_;
};

} // namespace quorbin
