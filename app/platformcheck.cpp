// Looking for the platform plugin and the display server before Qt does.
#include "platformcheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSet>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace quorbin {

namespace {

// The value of a Qt option on the command line (-platform NAME, or --platform NAME), or none.
QString option(int argc, char** argv, const char* name)
{
    for (int n = 1; n + 1 < argc; ++n) {
        const char* arg = argv[n];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg + 1, name) == 0 && arg[0] == '-')
            return QString::fromLocal8Bit(argv[n + 1]);
    }
    return {};
}

// The folders where Qt looks for platform plugins, in its order.
QStringList pluginFolders(const QString& extraPath)
{
    QStringList folders;
    if (!extraPath.isEmpty())
        folders << extraPath;
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// The platform names that the plugin file at `path` offers, in lower case, read from its
// metadata without loading it; none when it is no platform plugin.
QStringList platformKeysOf(const QString& path)
{
    const QJsonObject meta = QPluginLoader(path).metaData();
    if (!meta.value(QStringLiteral("IID"))
             .toString()
             .startsWith(QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        return {};
    QStringList keys;
    for (const auto& name : meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
        keys << name.toString().toLower();
    return keys;
}

// The installed platform plugins, asked by name. Reading a plugin's metadata maps its file, so
// the plugin named as Qt names its own (libqNAME.so) is asked first, and all of them are read
// only when that one does not offer the name, or to list what is installed.
class PlatformPlugins {
public:
    explicit PlatformPlugins(const QString& extraPath) : folders_(pluginFolders(extraPath)) {}

    bool offers(const QString& name)
    {
        for (const QString& folder : folders_) {
            const QString conventional = folder + QStringLiteral("/libq") + name + QStringLiteral(".so");
            if (QFile::exists(conventional) && platformKeysOf(conventional).contains(name))
                return true;
        }
        return all().contains(name);
    }

    // Every platform name that the installed plugins offer.
    const QSet<QString>& all()
    {
        if (!read_) {
            read_ = true;
            for (const QString& folder : folders_) {
                const QDir dir(folder);
                for (const QString& file : dir.entryList(QDir::Files))
                    for (const QString& key : platformKeysOf(dir.filePath(file)))
                        keys_.insert(key);
            }
        }
        return keys_;
    }

private:
    QStringList folders_;
    QSet<QString> keys_;
    bool read_ = false;
};

// Whether a program listens on the Unix socket at `path` (with a leading '@', the abstract one).
bool listening(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return true; // cannot be asked here; the platform will tell
    std::memcpy(address.sun_path, path.data(), path.size());
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size());
    if (path[0] == '@')
        address.sun_path[0] = '\0';
    else
        ++length; // with its terminating NUL
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

// Why the X11 plugin cannot start, or "".
QString noX11(int argc, char** argv)
{
    QString display = option(argc, argv, "display");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no X display (DISPLAY is not set)");
    // A local display, ":N", ":N.S" or "unix:N", is a socket in /tmp/.X11-unix; any other (over
    // the network, or a path of its own) is left to the plugin.
    QString local = display;
    if (local.startsWith(QStringLiteral("unix:")))
        local = local.mid(4);
    if (!local.startsWith(u':'))
        return {};
    const QString number = local.mid(1).section(u'.', 0, 0);
    bool numeric = false;
    number.toUInt(&numeric);
    if (!numeric)
        return {};
    const std::string socket = "/tmp/.X11-unix/X" + number.toStdString();
    if (listening('@' + socket) || listening(socket))
        return {};
    return QStringLiteral("no X server at DISPLAY=%1").arg(display);
}

// Why the Wayland plugins cannot start, or "".
QString noWayland()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {};
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral("no Wayland compositor (XDG_RUNTIME_DIR is not set)");
        path = runtime + u'/' + name;
    }
    if (listening(QFile::encodeName(path).toStdString()))
        return {};
    return QStringLiteral("no Wayland compositor at %1").arg(path);
}

} // namespace

std::string missingPlatform(int argc, char** argv)
{
    // As Qt chooses: the command line, then the environment, then the default; each entry of the
    // list is "name" or "name:arguments", tried in order.
    QString list = option(argc, argv, "platform");
    if (list.isEmpty())
        list = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (list.isEmpty())
        list = QGuiApplication::platformName(); // the default, without an application
    QString extraPath = option(argc, argv, "platformpluginpath");
    if (extraPath.isEmpty())
        extraPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");

    PlatformPlugins plugins(extraPath);
    QStringList reasons;
    bool noPlugin = false;
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).toLower();
        if (name.isEmpty())
            continue;
        QString reason;
        if (!plugins.offers(name)) {
            reason = QStringLiteral("no Qt platform plugin \"%1\"").arg(name);
            noPlugin = true;
        } else if (name == QStringLiteral("xcb"))
            reason = noX11(argc, argv);
        else if (name.startsWith(QStringLiteral("wayland")))
            reason = noWayland();
        if (reason.isEmpty())
            return {};
        reasons << reason;
    }
    if (reasons.isEmpty())
        return "no platform named to show the window on (QT_QPA_PLATFORM=\"" + list.toStdString() + "\")";
    std::string why = "cannot show the window: " + reasons.join(QStringLiteral("; ")).toStdString();
    if (noPlugin) {
        QStringList available(plugins.all().begin(), plugins.all().end());
        available.sort();
        why += " (platforms installed: " + available.join(QStringLiteral(", ")).toStdString() + ")";
    }
    return why;
}

bool platformAvailable(const char* program, int argc, char** argv)
{
    const std::string missing = missingPlatform(argc, argv);
    if (missing.empty())
        return true;
    std::fprintf(stderr, "%s: %s\n", program, missing.c_str());
    return false;
}

} // namespace quorbin
