// The web page's painter (web/pictures.js) against the desktop's: every picture drawn by headless
// Chromium's Canvas 2D from the same shapes, at device pixel ratios 1, 1.5 and 2, has the desktop's
// pixels everywhere but on antialiased edges, where both painters shade the same boundary.
#include "pictures.h"
#include "qtprinters.h"
#include "scenejson.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

namespace quorbin::test {
namespace {

// Up to this many levels of 255 on an edge pixel of a shape, none elsewhere but rounding. The
// digits' glyphs are shaped and rasterized by each painter itself, so their edge pixels may differ
// by any amount; their black ink must have the same area and lie in the same place instead.
constexpr int EdgeLevels = 128;
constexpr int InsideLevels = 2;
constexpr double InkAreaShare = 0.15;
constexpr double InkShift = 0.75; // logical pixels

const char* const Page = R"(<!doctype html><meta charset="utf-8"><body><pre id="out"></pre>
<script type="module">
import { drawPicture } from "PAINTER";
const scenes = SCENES;
const pictures = [];
scenes.images.forEach((p, i) => { if (p) pictures.push(["image", i, p]); });
scenes.artwork.forEach((p, i) => pictures.push(["artwork", i, p]));
const out = [];
for (const ratio of [1, 1.5, 2])
    for (const [kind, i, p] of pictures) {
        const canvas = document.createElement("canvas");
        canvas.width = Math.round(p[0] * ratio);
        canvas.height = Math.round(p[1] * ratio);
        drawPicture(canvas.getContext("2d"), p, ratio);
        out.push(`${kind} ${i} ${Math.round(ratio * 100)} ${canvas.toDataURL()}`);
    }
document.getElementById("out").textContent = out.join("\n");
</script>
)";

// "kind index ratio×100" -> the canvas's pixels, as Chromium drew them.
using Drawn = std::map<std::string, QImage>;

Drawn drawInChromium()
{
    QTemporaryDir dir;
    QByteArray page(Page);
    page.replace("PAINTER", "file://" QUORBIN_SOURCE "/web/pictures.js");
    page.replace("SCENES", QByteArray::fromStdString(scene::serializeAll()));
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return {};
    file.close();
    QProcess chromium;
    // Whatever Chromium keeps (profile, certificate store, caches, the folder of its singleton
    // socket) goes into the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"})
        environment.insert(QString::fromLatin1(variable), dir.path());
    chromium.setProcessEnvironment(environment);
    chromium.start(QStringLiteral(QUORBIN_CHROMIUM),
                   {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                    QStringLiteral("--allow-file-access-from-files"),
                    QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                    QStringLiteral("--dump-dom"), QStringLiteral("file://") + file.fileName()});
    if (!chromium.waitForFinished(40000)) {
        chromium.kill();
        chromium.waitForFinished();
        return {};
    }
    Drawn drawn;
    const QByteArray dom = chromium.readAllStandardOutput();
    const int from = dom.indexOf("<pre id=\"out\">") + 14;
    for (const QByteArray& line : dom.mid(from, dom.indexOf("</pre>") - from).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray prefix = "data:image/png;base64,";
        if (fields.size() != 4 || !fields[3].startsWith(prefix))
            continue;
        const QImage image = QImage::fromData(QByteArray::fromBase64(fields[3].mid(prefix.size())), "PNG");
        drawn[(fields[0] + ' ' + fields[1] + ' ' + fields[2]).toStdString()] =
            image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return drawn;
}

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// A pixel on an edge of the desktop's picture: one of its eight neighbours has another colour.
bool onEdge(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height()
                && image.pixel(nx, ny) != image.pixel(x, y))
                return true;
        }
    return false;
}

struct Ink {
    int area = 0;
    double x = 0;
    double y = 0;
};

// The nearly black opaque pixels: the digits and the outlines.
Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) > 128 && std::max({qRed(c), qGreen(c), qBlue(c)}) < 64) {
                ++ink.area;
                ink.x += x;
                ink.y += y;
            }
        }
    if (ink.area > 0) {
        ink.x /= ink.area;
        ink.y /= ink.area;
    }
    return ink;
}

bool hasText(const scene::Picture& picture)
{
    return std::any_of(picture.shapes.begin(), picture.shapes.end(),
                       [](const scene::Shape& shape) { return std::holds_alternative<scene::Text>(shape); });
}

class CanvasPainter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drawn_ = new Drawn(drawInChromium()); }
    static void TearDownTestSuite()
    {
        delete drawn_;
        drawn_ = nullptr;
    }

    static void expectDesktopPixels(const std::string& key, const QImage& desktop, bool text, qreal ratio)
    {
        SCOPED_TRACE(key);
        const auto found = drawn_->find(key);
        ASSERT_TRUE(found != drawn_->end()) << "Chromium drew no such picture";
        const QImage& canvas = found->second;
        ASSERT_EQ(canvas.size(), desktop.size());
        int edges = 0, worst = 0;
        for (int y = 0; y < desktop.height(); ++y)
            for (int x = 0; x < desktop.width(); ++x) {
                const int d = difference(canvas.pixel(x, y), desktop.pixel(x, y));
                const bool edge = onEdge(desktop, x, y);
                if (!(edge && text)) {
                    EXPECT_LE(d, edge ? EdgeLevels : InsideLevels) << "at " << x << "," << y << (edge ? " (edge)" : "");
                }
                edges += edge && d > InsideLevels;
                worst = std::max(worst, d);
            }
        std::printf("%s: %d edge pixels differ, by %d levels at most\n", key.c_str(), edges, worst);
        if (text) {
            const Ink expected = inkOf(desktop), actual = inkOf(canvas);
            EXPECT_NEAR(actual.area, expected.area, expected.area * InkAreaShare);
            EXPECT_NEAR(actual.x, expected.x, InkShift * ratio);
            EXPECT_NEAR(actual.y, expected.y, InkShift * ratio);
            std::printf("%s: ink %d against %d pixels, its centre %.2f,%.2f off\n", key.c_str(), actual.area,
                        expected.area, actual.x - expected.x, actual.y - expected.y);
        }
    }

    static Drawn* drawn_;
};

Drawn* CanvasPainter::drawn_ = nullptr;

TEST_F(CanvasPainter, DrawsEveryImageAsTheDesktopDoes)
{
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (int i = int(Image::DieFace1); i <= int(Image::LargeStraight); ++i) {
            QImage desktop = drawPicture(Image(i), ratio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            desktop.setDevicePixelRatio(1);
            expectDesktopPixels("image " + std::to_string(i) + " " + std::to_string(int(ratio * 100)), desktop,
                                hasText(scene::describe(Image(i))), ratio);
        }
}

TEST_F(CanvasPainter, DrawsTheBackgroundIconAndHandAsTheDesktopDoes)
{
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (const Artwork artwork : {Artwork::Background, Artwork::Icon, Artwork::HandPointer}) {
            QImage desktop = drawPicture(artwork, ratio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            desktop.setDevicePixelRatio(1);
            expectDesktopPixels("artwork " + std::to_string(int(artwork)) + " " + std::to_string(int(ratio * 100)),
                                desktop, hasText(scene::describe(artwork)), ratio);
        }
}

} // namespace
} // namespace quorbin::test
