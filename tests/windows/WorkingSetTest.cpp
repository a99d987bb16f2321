/*
 * Tests the working-set calls made from the Platform namespace. A trim that succeeds must leave a
 * zero saved error, and one that fails must leave the system's error. FindProcedure must resolve
 * names only in loaded modules, and LazyProcedure::Get must throw when a name is missing.
 * ReleaseHeap must leave live allocations intact.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/WorkingSet.h"
#include "platform/windows/RunningUnderWine.h"
#include "platform/windows/SystemProcedure.h"

namespace Quorvane::Platform {
namespace {

TEST(WindowsWorkingSet, TrimOfTheCurrentProcessSucceedsAndSavesTheCleanError)
{
    // All bits set for both limits asks Windows to remove as many pages as possible from the
    // working set.
    constexpr std::size_t all = ~std::size_t{0};
    SetLastPlatformError(ERROR_INVALID_PARAMETER); // stale: the call clears it first
    EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), all, all));
    EXPECT_EQ(LastPlatformCallError(), 0);
}

TEST(WindowsWorkingSet, FailureLeavesTheSystemsErrorSaved)
{
    if (RunningUnderWine())
        GTEST_SKIP() << "Wine's SetProcessWorkingSetSize succeeds for any handle";
    // An invalid handle: the system function returns false with its own error.
    EXPECT_FALSE(SetProcessWorkingSetSize(nullptr, 0, 0));
    // A null handle makes the system report ERROR_INVALID_HANDLE, which must come through
    // unchanged.
    EXPECT_EQ(LastPlatformCallError(), ERROR_INVALID_HANDLE);
}

TEST(WindowsWorkingSet, ProceduresAreFoundByNameInSystemModulesOnly)
{
    EXPECT_EQ(FindProcedure("kernel32.dll", "SetProcessWorkingSetSize"),
              reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessWorkingSetSize")));
    EXPECT_EQ(FindProcedure("kernel32.dll", "NoSuchProcedure"), nullptr);
    // An unknown module yields nullptr rather than an exception; only LazyProcedure::Get throws
    // ProcedureNotFound.
    EXPECT_EQ(FindProcedure("no-such-module.dll", "SetProcessWorkingSetSize"), nullptr);
    EXPECT_THROW((LazyProcedure<SetProcessWorkingSetSizeFunction>("kernel32.dll", "Missing").Get()), ProcedureNotFound);
}

TEST(WindowsWorkingSet, HeapReleaseKeepsLiveBlocks)
{
    auto* kept = static_cast<std::uint8_t*>(std::malloc(4096));
    ASSERT_NE(kept, nullptr);
    kept[0] = 0x5A;
    // 64 separate 1 MiB blocks are allocated and freed, leaving freed memory for ReleaseHeap while
    // the 4 KiB block stays allocated.
    for (int i = 0; i < 64; ++i)
        std::free(std::malloc(1 << 20));
    ReleaseHeap();
    EXPECT_EQ(kept[0], 0x5A);
    std::free(kept);
}

} // namespace
} // namespace Quorvane::Platform
