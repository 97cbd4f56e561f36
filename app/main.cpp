// QUORBIN: the game. It takes no command line of its own; Qt's platform options stay Qt's.
#include "form1.h"
#include "formview.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quorbin::useClassicStyle();

    quorbin::ClockRandom random;
    quorbin::Form1 form(random);
    quorbin::FormView window(form);
    window.load();
    window.show();
    return app.exec();
}
