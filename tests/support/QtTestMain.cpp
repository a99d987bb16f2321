// Test entry for the Qt layers: an offscreen QApplication unless a display is asked for.
#include "tests/support/TestExit.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvaneTest::EndTests(RUN_ALL_TESTS());
}
