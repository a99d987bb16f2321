#if defined(__linux__)
// The host name in UTS namespaces of the test's own, up to the longest name Linux allows.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/HostName.h"
#include "tests/platform/ScratchUtsNamespace.h"

namespace Quorvane::Platform {
namespace {

TEST(HostNameTest, TheWholeNameUpToTheLongestAllowed)
{
    if (!Testing::CanMakeUtsNamespace())
        GTEST_SKIP() << "needs the right to make a UTS namespace (root)";
    for (const std::size_t length : {1, 15, HOST_NAME_MAX - 1, HOST_NAME_MAX}) {
        const std::string name = "h" + std::string(length - 1, 'q');
        EXPECT_EQ(Testing::RunWithHostName(name, [] { return GetHostName(); }), name) << length << " characters";
    }
}

} // namespace
} // namespace Quorvane::Platform
#endif
