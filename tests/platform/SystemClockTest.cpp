/*
 * Checks three platform calls against the kernel and the C library: the host name against uname's
 * node name, the millisecond tick count against /proc/uptime, and the local clock against UTC
 * under a fixed TZ offset.
 */
#if defined(__linux__)
#include <sys/utsname.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/HostName.h"
#include "platform/LocalClock.h"
#include "platform/TickCount.h"

namespace Quorvane::Platform {
namespace {

TEST(SystemClockTest, HostNameIsTheKernelsNodeName)
{
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(GetHostName(), names.nodename);
}

TEST(SystemClockTest, TickCountFollowsTheKernelsUptime)
{
    double uptimeSeconds = 0;
    std::ifstream("/proc/uptime") >> uptimeSeconds;
    const double ticksSeconds = static_cast<double>(GetTickCount64()) / 1000.0;
    // Both count from boot, suspend included; they are read a moment apart.
    EXPECT_NEAR(ticksSeconds, uptimeSeconds, 5.0);
}

TEST(SystemClockTest, LocalNowIsTheInstantMovedByTheZoneOffset)
{
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "QVT-5:30", 1); // five and a half hours east of UTC
    ::tzset();
    using namespace std::chrono;
    // Floored to milliseconds and read just before GetLocalNow, so the two differ by the zone
    // offset plus a moment.
    const auto utc = floor<milliseconds>(system_clock::now()).time_since_epoch();
    const auto local = GetLocalNow().time_since_epoch();
    // TZ is restored before the assertion so a failure cannot leave the fixed zone for later
    // tests; a TZ that was unset is unset again rather than set to empty.
    previous ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    EXPECT_NEAR(duration<double>(local - utc).count(), 5.5 * 3600, 5.0);
}

} // namespace
} // namespace Quorvane::Platform
#endif
