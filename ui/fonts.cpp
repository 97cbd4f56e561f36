// Resolves the two classic families once, falling back to installed look-alikes.
#include "fonts.h"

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

// "Arial Black" reaches 2254 units of its 2048 above the baseline and 634 below: a tall ascent
// that puts its capitals well below the top of the line.
LineMetrics arialBlack(int pixelSize)
{
    const int ascent = int(std::lround(2254.0 * pixelSize / 2048));
    const int descent = int(std::lround(634.0 * pixelSize / 2048));
    return {ascent, ascent + descent};
}

} // namespace

QFont fontFor(FontRole role)
{
    static const Family heavy = heavyFamily();
    static const Family plain = plainFamily();
    switch (role) {
    case FontRole::None: return make(plain, 13);
    case FontRole::ArialBlack8: return make(heavy, 11);
    case FontRole::ArialBlack10: return make(heavy, 13);
    case FontRole::ArialBlack12: return make(heavy, 16);
    case FontRole::SansSerif8Bold: return make(plain, 11);
    case FontRole::SansSerif10Bold: return make(plain, 13);
    }
    return make(plain, 13);
}

LineMetrics lineMetrics(FontRole role)
{
    // "MS Sans Serif" is a bitmap face: at 8.25 points it is 13 pixels high with an ascent of
    // 11, at 9.75 points 16 high with an ascent of 13, its ascent as tall as its em.
    switch (role) {
    case FontRole::ArialBlack8: return arialBlack(11);
    case FontRole::ArialBlack10: return arialBlack(13);
    case FontRole::ArialBlack12: return arialBlack(16);
    case FontRole::SansSerif8Bold: return {11, 13};
    case FontRole::None:
    case FontRole::SansSerif10Bold: return {13, 16};
    }
    return {13, 16};
}

} // namespace quorbin
