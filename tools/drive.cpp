// quorbin-drive: plays a script from standard input on the real game window and prints state lines.
#include "appsetup.h"
#include "platformcheck.h"
#include "playscript.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The offscreen platform unless told otherwise, always at device pixel ratio 1.
    quorbin::useScale("1");
    if (!quorbin::standardStreamsOpen("quorbin-drive"))
        return quorbin::ScriptRunner::StreamError;
    if (!quorbin::platformAvailable("quorbin-drive", argc, argv))
        return 1;

    QApplication app(argc, argv);
    quorbin::useClassicStyle();

    return quorbin::playScript("quorbin-drive");
}
