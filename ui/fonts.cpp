// Resolves the two classic families once, from a list of installed look-alikes.
#include "fonts.h"

#include <QFontDatabase>

#include <cmath>

namespace quorbin {

namespace {

struct Family {
    const char* name;
    QFont::Weight weight;
};

// "Arial Black" is a single, very heavy face; Lato Black keeps that weight where it is missing, and
// the bold sans faces come after the heavy ones. The names are the families themselves, never
// fontconfig's aliases ("Sans Serif"), so that the look does not hang on a system's alias rules.
constexpr Family HeavyFamilies[] = {
    {"Arial Black", QFont::Black}, {"Lato", QFont::Black},       {"Liberation Sans", QFont::Bold},
    {"Arial", QFont::Bold},        {"DejaVu Sans", QFont::Bold},
};

// "MS Sans Serif" resembles Arial, whose metrics Liberation Sans shares.
constexpr Family PlainFamilies[] = {
    {"MS Sans Serif", QFont::Bold}, {"Microsoft Sans Serif", QFont::Bold}, {"Liberation Sans", QFont::Bold},
    {"Arial", QFont::Bold},         {"DejaVu Sans", QFont::Bold},
};

struct Resolved {
    QString name;
    QFont::Weight weight;
};

// The first family of `wanted` that `installed` holds; failing all, the system's own font in bold.
template <std::size_t N> Resolved firstInstalled(const Family (&wanted)[N], const QStringList& installed)
{
    for (const Family& family : wanted) {
        const QString name = QString::fromLatin1(family.name);
        if (installed.contains(name, Qt::CaseInsensitive))
            return {name, family.weight};
    }
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), QFont::Bold};
}

struct Families {
    Resolved heavy;
    Resolved plain;
};

const Families& families()
{
    static const Families resolved = [] {
        const QStringList installed = QFontDatabase::families();
        return Families{firstInstalled(HeavyFamilies, installed), firstInstalled(PlainFamilies, installed)};
    }();
    return resolved;
}

QFont make(const Resolved& family, int pixelSize)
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
    const Resolved& heavy = families().heavy;
    const Resolved& plain = families().plain;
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
