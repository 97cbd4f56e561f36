// A caption set line by line the way the classic faces set it, whichever face draws it.
#pragma once

#include "controlframe.h"
#include "fonts.h"

#include <QFont>
#include <QGlyphRun>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class QTextLine;

namespace quorbin {

class TextBlock {
public:
    TextBlock() = default;
    // Breaks `text` at word boundaries to the width of `area` and puts each line's baseline the
    // classic ascent below the line's top, the lines one classic height apart, the block placed
    // in `area` as `place` says.
    TextBlock(const QString& text, const QFont& font, LineMetrics metrics, const QRect& area, CaptionPlace place);

    // Draws the lines in the painter's pen, moved by `offset`, from the glyphs shaped once here.
    void draw(QPainter& p, QPoint offset = {}) const;
    const QString& text() const { return text_; }
    const QRect& area() const { return area_; }
    const QFont& font() const { return font_; }
    // lineCount, baseline, lineText, left and inkBounds are not used in drawing: they let the
    // caption tests check where the lines fall, that the glyphs fit their area, and that they are
    // the pixels drawText gives.
    int lineCount() const { return int(lines_.size()); }
    // The baseline of line `n`, in the widget's coordinates (the area's top included).
    int baseline(int n) const { return lines_[std::size_t(n)].baseline; }
    // The text of line `n` and where it starts, as QPainter::drawText would be given them.
    const QString& lineText(int n) const { return lines_[std::size_t(n)].text; }
    qreal left(int n) const { return lines_[std::size_t(n)].left; }
    // The pixels the glyphs cover, in the widget's coordinates.
    QRect inkBounds() const;
    // The device pixels that draw(p, offset) inks, in p's device pixels: found by drawing the lines
    // once more on pixels of their own, for a focus ring that must keep clear of every glyph.
    QRect inkOnDevice(const QPainter& p, QPoint offset = {}) const;

private:
    // The glyphs of a line of `text` alone, or of a line of a layout, placed from `baseline`.
    static QList<QGlyphRun> shapedAt(const QString& text, const QFont& font, QPointF baseline);
    static QList<QGlyphRun> placed(const QTextLine& line, QPointF baseline);

    struct Line {
        QString text;
        qreal left;
        int baseline;
        // The line's glyphs placed as QPainter::drawText places them at (left, baseline).
        QList<QGlyphRun> glyphs;
    };
    QString text_;
    QFont font_;
    QRect area_;
    std::vector<Line> lines_;
};

// The last few captions a control has shown, with their glyphs: a control whose caption turns
// between a few texts (the roll button's count) shapes each of them once.
class RecentCaptions {
public:
    // The caption of `text` in `area`, made by `make(text)` when it is not among them.
    template <typename Make> const TextBlock& get(const QString& text, const QRect& area, Make make)
    {
        for (const TextBlock& block : blocks_) {
            if (block.text() == text && block.area() == area)
                return block;
        }
        if (blocks_.size() < Kept) {
            blocks_.reserve(Kept); // what was handed out stays where it is
            blocks_.push_back(make(text));
            return blocks_.back();
        }
        TextBlock& oldest = blocks_[next_];
        next_ = (next_ + 1) % Kept;
        oldest = make(text);
        return oldest;
    }

private:
    static constexpr std::size_t Kept = 4;
    std::vector<TextBlock> blocks_;
    std::size_t next_ = 0;
};

} // namespace quorbin
