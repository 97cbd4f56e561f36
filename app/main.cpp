// QUORBIN: the game. It takes no command line of its own; Qt's platform options stay Qt's.
#include "appsetup.h"
#include "game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The name desktops show for the game (X11's window class, which task switchers print) is
    // spelt as in the title; a display name of its own would be appended to the title.
    QCoreApplication::setApplicationName(QStringLiteral("QUORBIN"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorbin.Quorbin"));
    quorbin::useClassicStyle();
    quorbin::Game game;
    return app.exec();
}
