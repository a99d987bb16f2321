// Test entry for the layers that need QtCore alone: a QCoreApplication, so no window system and
// no widget library is involved.
#include "tests/support/TestExit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvaneTest::EndTests(RUN_ALL_TESTS());
}
