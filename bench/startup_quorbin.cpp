// The quorbin program's own start-up, ending at its first frame.
#include "appsetup.h"
#include "firstframe.h"
#include "game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quorbin::useClassicStyle();
    quorbin::Game game;
    quorbin::bench::FirstFrame frame(game.window);
    return app.exec();
}
