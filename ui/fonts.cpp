// Resolves the two classic families once, from a list of installed look-alikes.
#include "fonts.h"

#include "fontface.h"

#include <QFontDatabase>

#include <cstddef>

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

} // namespace

QFont fontFor(FontRole role)
{
    const FontFace face = fontFace(role);
    return make(face.heavy ? families().heavy : families().plain, face.pixelSize);
}

LineMetrics lineMetrics(FontRole role)
{
    const FontFace face = fontFace(role);
    return {face.ascent, face.height};
}

} // namespace quorbin
