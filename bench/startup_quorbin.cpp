// The quorbin program's own start-up, step by step, ending at its first frame.
#include "appsetup.h"
#include "firstframe.h"
#include "game.h"
#include "platformcheck.h"

int main(int argc, char* argv[])
{
    using quorbin::bench::Marks;
    Marks::mark("main");
    // As the game's main() starts: its default platforms, and the look for one before Qt's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    if (!quorbin::platformAvailable("bench-startup", argc, argv))
        return 1;
    Marks::mark("platform");
    quorbin::bench::FirstFrameApplication app(argc, argv);
    quorbin::nameApplication();
    Marks::mark("application");
    quorbin::bench::loadFontDatabase();
    Marks::mark("fonts");
    quorbin::useClassicStyle();
    Marks::mark("style");
    // What the game's constructor does, one step at a time.
    quorbin::ClockRandom random;
    quorbin::Form1 form{random};
    quorbin::FormView window{form};
    Marks::mark("window");
    window.load();
    Marks::mark("load");
    window.show();
    Marks::mark("show");
    app.watch(window);
    return app.exec();
}
