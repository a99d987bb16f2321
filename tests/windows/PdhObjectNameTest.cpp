// PdhLookupPerfNameByIndexW on this system, and the name the network instances are listed by.
#include <gtest/gtest.h>

#include "platform/PerfObjectName.h"
#include "platform/windows/PdhNameLookup.h"
#include "platform/windows/RunningUnderWine.h"

namespace Quorvane::Platform {
namespace {

TEST(WindowsPdhNames, NetworkInterfaceObjectName)
{
    const std::optional<std::wstring> name = LookUpPerfNameByIndex(510);
    const std::wstring listed = ListingObjectName(L"Network Interface", LookUpPerfNameByIndex);
    if (RunningUnderWine()) {
        // Wine 8's table holds only the names of its two counters ("% Processor Time", 6, and
        // "System Up Time", 674); 510 fails with PDH_INVALID_ARGUMENT.
        EXPECT_EQ(name, std::nullopt);
        EXPECT_EQ(listed, L"Network Interface");
        return;
    }
    ASSERT_TRUE(name.has_value());
    EXPECT_FALSE(name->empty());
    EXPECT_EQ(listed, *name);
}

TEST(WindowsPdhNames, CounterNameByItsIndex)
{
    // 6 is "% Processor Time" in the English table, one of the two names Wine's table holds.
    const std::optional<std::wstring> name = LookUpPerfNameByIndex(6);
    ASSERT_TRUE(name.has_value());
    if (RunningUnderWine()) {
        EXPECT_EQ(*name, L"% Processor Time");
    } else {
        EXPECT_FALSE(name->empty());
    }
}

} // namespace
} // namespace Quorvane::Platform
