// The quorbin program's own start-up, step by step, ending at its first frame.
#include "appsetup.h"
#include "firstframe.h"
#include "game.h"

int main(int argc, char* argv[])
{
    using quorbin::bench::Marks;
    Marks::mark("main");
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
