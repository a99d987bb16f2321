#if defined(__linux__)
// A snapshot on a machine whose host name has the longest length Linux allows.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "sampling/NetworkSnapshot.h"
#include "tests/platform/ScratchUtsNamespace.h"

namespace Quorvane {
namespace {

TEST(LongHostNameSnapshotTest, HoldsTheWholeNameAndTheRest)
{
    if (!Testing::CanMakeUtsNamespace())
        GTEST_SKIP() << "needs the right to make a UTS namespace (root)";
    const std::string name = "quorvane-" + std::string(HOST_NAME_MAX - 9, 'n');
    const NetworkInfo info =
        Testing::RunWithHostName(name, [] { return TakeNetworkSnapshot(DefaultSnapshotSources()); });
    EXPECT_EQ(info.Host, name);
    EXPECT_FALSE(info.Boot.empty());
}

} // namespace
} // namespace Quorvane
#endif
