// Runs GoogleTest inside a QApplication on the offscreen platform (or on an X server, where
// QT_QPA_PLATFORM asks for xcb), at device pixel ratio 1 unless QT_SCALE_FACTOR says otherwise.
#include "appsetup.h"
#include "tempfolder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1");
    // Qt looks into the runtime directory, and makes one under TMPDIR when XDG_RUNTIME_DIR is
    // unset; the run has one of its own, removed when it ends.
    const quorbin::test::TempFolder runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().string().c_str());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorbin::useClassicStyle();
    return RUN_ALL_TESTS();
}
