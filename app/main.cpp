// QUORBIN: the game. Its command line has --help and --version; Qt's platform options stay Qt's.
#include "appsetup.h"
#include "commandline.h"
#include "fonts.h"
#include "game.h"
#include "platformcheck.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Answered without a window, and without a display to show one on.
    if (const int answered = quorbin::answerHelpOrVersion(argc, argv); answered >= 0)
        return answered;
    // Qt 6.4's own Wayland title bar offers maximise on every window, and on some compositors
    // (weston) that click ends the program. Under XWayland the compositor draws the frame and
    // keeps the window's fixed size. So X11 comes first, unless the player names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // Without a display Qt would abort(); a player is told what is missing instead.
    if (!quorbin::platformAvailable("quorbin", argc, argv))
        return 1;
    QApplication app(argc, argv);
    if (const int refused = quorbin::refuseUnknown(); refused >= 0)
        return refused;
    quorbin::warnOfMissingFonts("quorbin");
    quorbin::nameApplication();
    quorbin::useClassicStyle();
    quorbin::Game game;
    return app.exec();
}
