// QUORBIN: the game. It takes no command line of its own; Qt's platform options stay Qt's.
#include "appsetup.h"
#include "game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorbin.Quorbin"));
    quorbin::useClassicStyle();
    quorbin::Game game;
    return app.exec();
}
