// Resolves the two classic families once, from a list of installed look-alikes.
#include "fonts.h"

#include "fontface.h"

#include <QFontDatabase>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>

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

template <std::size_t N> bool anyInstalled(const Family (&wanted)[N], const QStringList& installed)
{
    return std::any_of(std::begin(wanted), std::end(wanted), [&installed](const Family& family) {
        return installed.contains(QString::fromLatin1(family.name), Qt::CaseInsensitive);
    });
}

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

QString missingFontsMessage(const QStringList& installed)
{
    if (anyInstalled(HeavyFamilies, installed) && anyInstalled(PlainFamilies, installed))
        return {};
    QStringList missing;
    for (const auto* list : {&HeavyFamilies, &PlainFamilies})
        for (const Family& family : *list)
            if (const QString name = QString::fromLatin1(family.name); !missing.contains(name))
                missing.append(name);
    return QStringLiteral("none of the fonts the captions are drawn with is installed (%1), so they may show as "
                          "empty boxes; Liberation Sans and Lato come with Debian's fonts-liberation2 and fonts-lato: "
                          "sudo apt-get install fonts-liberation2 fonts-lato")
        .arg(missing.join(QStringLiteral(", ")));
}

void warnOfMissingFonts(const char* program)
{
    if (const QString message = missingFontsMessage(QFontDatabase::families()); !message.isEmpty())
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(message));
}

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
