// Reading back what the window holds, and writing it out.
#include "windowpixels.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorbin {

QImage heldPixels(QWidget& window)
{
    // A repaint is an update request posted to the window; running the posted events paints
    // what is due and flushes it to the platform.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPixmap pixels = window.screen()->grabWindow(window.winId());
    // A picture of another size is not the whole window (Qt 6.4's offscreen platform hands back
    // only the top-left part of its store on a scaled screen): nothing rather than part of it.
    const QSize expected = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize();
    if (pixels.size() != expected)
        return {};
    return pixels.toImage().convertToFormat(QImage::Format_RGB32);
}

bool writePng(const QImage& image, const std::string& file, std::string& why)
{
    // QImage::save() to a file reports neither a short write nor a failed close, so the picture
    // is made in memory first and the file written here.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        why = "the picture cannot be encoded as PNG";
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    int error = 0;
    for (qsizetype at = 0; at < png.size();) {
        const ssize_t wrote = ::write(fd, png.constData() + at, std::size_t(png.size() - at));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = wrote < 0 ? errno : EIO;
            break;
        }
        at += wrote;
    }
    // A file system may report a failed write only at the close.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    why = std::strerror(error);
    if (regular)
        ::unlink(file.c_str());
    return false;
}

} // namespace quorbin
