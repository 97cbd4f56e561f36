// Resolves the two classic families once, falling back to installed look-alikes.
#include "fonts.h"

#include "fontface.h"

#include <QFontDatabase>

#include <cmath>

namespace quorbin {

namespace {

struct Family {
    QString name;
    QFont::Weight weight;
};

// "Arial Black" is a single, very heavy face; Lato Black keeps that weight where it is missing.
Family heavyFamily()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Arial Black")))
        return {QStringLiteral("Arial Black"), QFont::Black};
    if (QFontDatabase::hasFamily(QStringLiteral("Lato")))
        return {QStringLiteral("Lato"), QFont::Black};
    return {QStringLiteral("Sans Serif"), QFont::Black};
}

// "MS Sans Serif" resembles Arial, whose metrics Liberation Sans shares.
Family plainFamily()
{
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
            return {QString::fromLatin1(name), QFont::Bold};
    }
    return {QStringLiteral("Sans Serif"), QFont::Bold};
}

QFont make(const Family& family, int pixelSize)
{
    QFont font(family.name);
    font.setPixelSize(pixelSize);
    font.setWeight(family.weight);
    return font;
}

} // namespace

QFont fontFor(FontRole role)
{
    static const Family heavy = heavyFamily();
    static const Family plain = plainFamily();
    const FontFace face = fontFace(role);
    return make(face.heavy ? heavy : plain, face.pixelSize);
}

LineMetrics lineMetrics(FontRole role)
{
    const FontFace face = fontFace(role);
    return {face.ascent, face.height};
}

} // namespace quorbin
