// The icon theme's files written at build time show the window icon: the PNGs are its pixels at
// their size, and the scalable SVG, rendered by Qt's SVG module, matches it but for antialiased
// edges.
#include "pictures.h"
#include "qtprinters.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quorbin::test {
namespace {

const QString Icons = QStringLiteral(QUORBIN_ICONS);

QImage iconAt(int size)
{
    QImage icon = drawPicture(Artwork::Icon, size / 32.0);
    icon.setDevicePixelRatio(1);
    return icon;
}

class IconFiles : public ::testing::TestWithParam<int> {};

TEST_P(IconFiles, PngIsTheIconAtItsSize)
{
    const int size = GetParam();
    const QImage png(Icons + QStringLiteral("/%1/org.quorbin.Quorbin.png").arg(size));
    ASSERT_EQ(png.size(), QSize(size, size));
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), iconAt(size));
}

// The largest difference of one channel between two premultiplied pixels.
int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

TEST_P(IconFiles, ScalableSvgShowsTheSamePicture)
{
    const int size = GetParam();
    QSvgRenderer svg(Icons + QStringLiteral("/scalable/org.quorbin.Quorbin.svg"));
    ASSERT_TRUE(svg.isValid());
    QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter p(&rendered);
    svg.render(&p, QRectF(rendered.rect()));
    p.end();
    const QImage drawn = iconAt(size);
    // Only antialiased edge pixels may differ, and by a few levels.
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d = difference(rendered.pixel(x, y), drawn.pixel(x, y));
            EXPECT_LE(d, 8) << x << "," << y;
            differing += d > 0;
        }
    EXPECT_LE(differing, size * size / 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconFiles, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const auto& info) { return "Px" + std::to_string(info.param); });

} // namespace
} // namespace quorbin::test
