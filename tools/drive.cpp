// quorbin-drive: plays a script from standard input on the real game window and prints state lines.
#include "appsetup.h"
#include "playscript.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The offscreen platform unless told otherwise, always at device pixel ratio 1.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");

    QApplication app(argc, argv);
    quorbin::useClassicStyle();

    return quorbin::playScript("quorbin-drive");
}
