// Writes the window icon for the desktop's icon theme: a PNG of a given size, or the scalable SVG.
#include "pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool writeSvg(const QString& file)
{
    const quorbin::scene::Picture icon = quorbin::scene::describe(quorbin::Artwork::Icon);
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(icon.width, icon.height));
    svg.setViewBox(QRect(0, 0, icon.width, icon.height));
    svg.setResolution(96); // its natural size in pixels of a 96 dpi screen
    svg.setTitle(QStringLiteral("QUORBIN"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    quorbin::paintPicture(p, icon, 1);
    return p.end();
}

bool writePng(int size, const QString& file)
{
    QImage icon = quorbin::drawPicture(quorbin::Artwork::Icon, size / 32.0);
    icon.setDevicePixelRatio(1);
    return icon.save(file, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render-icon SIZE|svg FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "svg") == 0)
        return writeSvg(file) ? 0 : 1;
    return writePng(std::atoi(argv[1]), file) ? 0 : 1;
}
