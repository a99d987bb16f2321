// Test entry for the layers without Qt: GoogleTest alone.
#include "tests/support/TestExit.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvaneTest::EndTests(RUN_ALL_TESTS());
}
