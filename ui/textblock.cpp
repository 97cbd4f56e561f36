// Line breaking and baselines of a caption.
#include "textblock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace quorbin {

TextBlock::TextBlock(const QString& text, const QFont& font, LineMetrics metrics, const QRect& area, int flags)
    : text_(text),
      font_(font),
      area_(area)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(area.width());
    layout.endLayout();

    const int block = layout.lineCount() * metrics.height;
    int top = area.top();
    if (flags & Qt::AlignBottom)
        top = area.top() + area.height() - block;
    else if (flags & Qt::AlignVCenter)
        top = area.top() + (area.height() - block) / 2;
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        const qreal width = line.naturalTextWidth();
        qreal left = area.left();
        if (flags & Qt::AlignRight)
            left = area.left() + area.width() - width;
        else if (flags & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        lines_.push_back({text.mid(line.textStart(), line.textLength()), left, top + n * metrics.height + metrics.ascent});
    }
}

void TextBlock::draw(QPainter& p, QPoint offset) const
{
    p.setFont(font_);
    for (const Line& line : lines_)
        p.drawText(QPointF(line.left + offset.x(), line.baseline + offset.y()), line.text);
}

QRect TextBlock::inkBounds() const
{
    // The outlines, since the font's own tight rectangles are whole-pixel guesses.
    QPainterPath outlines;
    for (const Line& line : lines_)
        outlines.addText(QPointF(line.left, line.baseline), font_, line.text);
    return outlines.boundingRect().toAlignedRect();
}

} // namespace quorbin
