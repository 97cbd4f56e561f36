// Runs GoogleTest inside a QGuiApplication on the offscreen platform, with a runtime directory of
// its own: for the tests that paint images but open no window.
#include "tempfolder.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const quorbin::test::RuntimeFolder runtime;
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
