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
    const quorbin::test::RuntimeFolder runtime;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorbin::useClassicStyle();
    return RUN_ALL_TESTS();
}
