/*
 * Checks FillMemoryStatusFromMeminfo against meminfo text written under a ProcRoot, then
 * GlobalMemoryStatusEx against the running machine. Each case sets dwLength before the call and
 * compares the return value and both byte totals.
 */
#if defined(__linux__)
#include "platform/linux/MeminfoStatus.h"
#include "ProcRootFixture.h"

#include <gtest/gtest.h>

using Quorvane::Platform::FillMemoryStatusFromMeminfo;
using Quorvane::Platform::GlobalMemoryStatusEx;
using Quorvane::Platform::MEMORYSTATUSEX;

namespace {

TEST(MeminfoStatus, TotalAndAvailableFromMeminfo)
{
    struct Case {
        const char* name;
        const char* content;
        std::uint32_t length;
        int result;
        std::uint64_t total;
        std::uint64_t available;
    };
    for (const Case& c : {
             // Values are kB times 1024, and available comes from MemAvailable, not MemFree;
             // without a MemAvailable line, or with a dwLength of 32 instead of 64, the call
             // returns 0.
             Case{"plain", "MemTotal:       16384 kB\nMemFree:  1 kB\nMemAvailable:    4096 kB\n", 64, 1,
                  16384ULL * 1024, 4096ULL * 1024},
             Case{"free_is_not_available", "MemTotal: 100 kB\nMemFree: 10 kB\nMemAvailable: 60 kB\n", 64, 1, 102400,
                  61440},
             Case{"no_available_line", "MemTotal: 100 kB\nMemFree: 10 kB\n", 64, 0, 0, 0},
             Case{"wrong_length", "MemTotal: 100 kB\nMemAvailable: 60 kB\n", 32, 0, 0, 0},
         }) {
        QuorvaneTest::ProcRoot root;
        root.Write("meminfo", c.content);
        // Zeroed first, so a failing case expects both totals to stay 0.
        MEMORYSTATUSEX status{};
        status.dwLength = c.length;
        EXPECT_EQ(FillMemoryStatusFromMeminfo(root.Path() + "/meminfo", &status), c.result) << c.name;
        EXPECT_EQ(status.ullTotalPhys, c.total) << c.name;
        EXPECT_EQ(status.ullAvailPhys, c.available) << c.name;
    }
}

TEST(MeminfoStatus, UnreadableFileFails)
{
    MEMORYSTATUSEX status{};
    status.dwLength = 64;
    EXPECT_EQ(FillMemoryStatusFromMeminfo("/nonexistent/meminfo", &status), 0);
}

TEST(MeminfoStatus, LiveMachine)
{
    MEMORYSTATUSEX status{};
    status.dwLength = 64;
    // Reads the live meminfo, so only bounds are checked: some memory, and no more available than
    // total.
    ASSERT_NE(GlobalMemoryStatusEx(&status), 0);
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
}

} // namespace
#endif
