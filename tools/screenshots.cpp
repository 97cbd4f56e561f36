// quorbin-screenshots SCALE: plays a driver script on the game window at that scale factor, as
// quorbin-drive does at 1, and names each shot NAME@SCALEx.png for a scale other than 1.
#include "appsetup.h"
#include "platformcheck.h"
#include "playscript.h"
#include "windowpixels.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// "shot game.png" becomes "shot game@1.5x.png" at scale 1.5.
std::string scaledShot(const std::string& line, const std::string& scale)
{
    if (scale == "1" || line.rfind("shot ", 0) != 0 || line.size() < 9 || line.substr(line.size() - 4) != ".png")
        return line;
    return line.substr(0, line.size() - 4) + "@" + scale + "x.png";
}

// What the window holds where the platform hands it back whole. On a scaled screen Qt 6.4's
// offscreen platform gives only the top-left part of the window's store; there the window is
// drawn afresh, which is all a picture for the README needs. The driver never does this: its
// `shot` is what the window holds or fails.
QImage heldOrDrawn(QWidget& window)
{
    QImage held = quorbin::heldPixels(window);
    if (!held.isNull())
        return held;
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 || std::atof(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: quorbin-screenshots SCALE < script.txt\n");
        return 2;
    }
    const std::string scale = argv[1];
    quorbin::useScale(scale.c_str());
    if (!quorbin::standardStreamsOpen("quorbin-screenshots"))
        return quorbin::ScriptRunner::StreamError;
    if (!quorbin::platformAvailable("quorbin-screenshots", argc, argv))
        return 1;

    QApplication app(argc, argv);
    quorbin::useClassicStyle();
    return quorbin::playScript(
        "quorbin-screenshots", [&scale](const std::string& line) { return scaledShot(line, scale); }, heldOrDrawn);
}
