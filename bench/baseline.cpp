// The baseline: the cheapest Qt Widgets program a player could have open instead of the game,
// a fixed window of the game's client size with one label. With --first-frame it marks its
// start-up steps and quits after its first frame, like the start-up benchmark of the game.
#include "firstframe.h"

#include <QLabel>

#include <cstring>

int main(int argc, char* argv[])
{
    using quorbin::bench::Marks;
    const bool firstFrame = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    if (firstFrame)
        Marks::mark("main");
    quorbin::bench::FirstFrameApplication app(argc, argv);
    if (firstFrame) {
        Marks::mark("application");
        quorbin::bench::loadFontDatabase();
        Marks::mark("fonts");
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("BASELINE"));
    window.setFixedSize(776, 374);
    auto* label = new QLabel(QStringLiteral("QUORBIN"), &window);
    label->setGeometry(10, 10, 200, 30);
    if (firstFrame)
        Marks::mark("window");
    window.show();
    if (firstFrame) {
        Marks::mark("show");
        app.watch(window);
    }
    return app.exec();
}
