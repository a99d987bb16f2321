#if defined(__linux__)
// The memory reading from a meminfo file as container views of /proc may write it: whatever the
// two lines say, the share in use is a finite number from 0 to 100.
#include "platform/linux/MeminfoStatus.h"
#include "sampling/MonitorService.h"
#include "tests/platform/ProcRootFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Quorvane {
namespace {

TEST(MonitorServiceMeminfo, ShareInUseStaysWithinTotal)
{
    struct Case {
        const char* name;
        const char* content;
        float expected;
    };
    for (const Case& c : {
             Case{"available_above_total", "MemTotal: 1000 kB\nMemAvailable: 5000 kB\n", 0.0f},
             Case{"no_total", "MemTotal: 0 kB\nMemAvailable: 5000 kB\n", 0.0f},
             Case{"nothing_at_all", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", 0.0f},
             Case{"all_available", "MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", 0.0f},
             Case{"normal", "MemTotal: 1000 kB\nMemAvailable: 250 kB\n", 75.0f},
         }) {
        QuorvaneTest::ProcRoot root;
        root.Write("meminfo", c.content);
        const float value = MonitorService::GetMemoryUsage([&](MonitorService::MEMORYSTATUSEX& status) {
            return Platform::FillMemoryStatusFromMeminfo(root.Path() + "/meminfo", &status) != 0;
        });
        EXPECT_TRUE(std::isfinite(value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

} // namespace
} // namespace Quorvane
#endif
