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
#include <cstdlib>
#include <cstring>
#include <string>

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

namespace {

// Writes all of `data` to `fd`; 0, or the system's reason for the first write that failed.
int writeAll(int fd, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size();) {
        const ssize_t wrote = ::write(fd, data.constData() + at, std::size_t(data.size() - at));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return wrote < 0 ? errno : EIO;
        at += wrote;
    }
    return 0;
}

// Writes `data` to the open `fd` and closes it; 0, or the reason the write or the close failed
// (a file system may report a failed write only at the close).
int writeAndClose(int fd, const QByteArray& data)
{
    const int error = writeAll(fd, data);
    if (::close(fd) != 0 && error == 0)
        return errno;
    return error;
}

bool isDevNull(const struct stat& status)
{
    struct stat null {};
    return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && status.st_dev == null.st_dev
           && status.st_ino == null.st_ino;
}

// The folder a file of that name is in, with its last '/': "" for the working folder.
std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A new file in `folder` under a name of its own, opened for writing, with the permissions a new
// file gets; -1 with errno set when none can be made.
int createTemporary(const std::string& folder, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + ".quorbin-shot-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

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
    // Only a picture file is written, or /dev/null: a FIFO would block the driver until someone
    // reads it, and a device is no picture.
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        why = std::strerror(errno);
        return false;
    }
    if (exists && isDevNull(status)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const int error = fd < 0 ? errno : writeAndClose(fd, png);
        if (error != 0)
            why = std::strerror(error);
        return error == 0;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        why = "not a regular file";
        return false;
    }
    // A picture that may not be written is not replaced either.
    if (exists && ::access(file.c_str(), W_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    // The picture goes to a file of its own beside the old one and takes its name only when it
    // is whole: a failed shot leaves the old picture as it was. A link is followed to its file.
    std::string target = file;
    if (exists) {
        if (char* real = ::realpath(file.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string temporary;
    const int fd = createTemporary(folderOf(target), temporary);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (exists)
            (void)::fchmod(fd, status.st_mode & 07777); // the old picture's permissions
        error = writeAndClose(fd, png);
        if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(temporary.c_str());
    }
    if (error == 0)
        return true;
    why = std::strerror(error);
    return false;
}

} // namespace quorbin
