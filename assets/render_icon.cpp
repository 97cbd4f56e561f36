// Writes the window icon as a PNG of a given size, for the desktop's icon theme.
#include "pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render-icon SIZE FILE.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[1]);
    QImage icon = quorbin::drawPicture(quorbin::Artwork::Icon, size / 32.0);
    icon.setDevicePixelRatio(1);
    return icon.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
