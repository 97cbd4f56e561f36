// How the tests print Qt's values in failure messages and parameter lists, in the form qDebug()
// writes them, never as the raw bytes GoogleTest shows for a type it does not know. Qt's types
// live in the global namespace, where GoogleTest looks for their PrintTo.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest-printers.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* out) { *out << ::testing::PrintToString(s.toStdString()); }

inline void PrintTo(const QByteArray& s, std::ostream* out) { *out << ::testing::PrintToString(s.toStdString()); }

inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "QPoint(" << p.x() << "," << p.y() << ")"; }

inline void PrintTo(const QPointF& p, std::ostream* out) { *out << "QPointF(" << p.x() << "," << p.y() << ")"; }

inline void PrintTo(const QSize& s, std::ostream* out) { *out << "QSize(" << s.width() << ", " << s.height() << ")"; }

inline void PrintTo(const QSizeF& s, std::ostream* out) { *out << "QSizeF(" << s.width() << ", " << s.height() << ")"; }

inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "QRect(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

inline void PrintTo(const QRectF& r, std::ostream* out)
{
    *out << "QRectF(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

// "QColor(#ff0000)", with the alpha first where the colour is not opaque: "QColor(#80ff0000)".
inline void PrintTo(const QColor& c, std::ostream* out)
{
    if (!c.isValid())
        *out << "QColor(invalid)";
    else
        *out << "QColor(" << c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString() << ")";
}

inline void PrintTo(const QImage& image, std::ostream* out)
{
    if (image.isNull())
        *out << "QImage(null)";
    else
        *out << "QImage(" << image.width() << "x" << image.height() << ", ratio " << image.devicePixelRatio()
             << ", format " << int(image.format()) << ")";
}
