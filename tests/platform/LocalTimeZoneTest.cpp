#if defined(__linux__)
// Each conversion to local time uses the zone in effect at that moment, not the one the
// process saw first.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/linux/LocalTimeConversion.h"

namespace Quorvane::Platform {
namespace {

using namespace std::chrono;

TEST(LocalTimeZoneTest, ConversionFollowsAZoneChangedBetweenTwoCalls)
{
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    // 2026-12-16 00:16 UTC.
    const sys_time<milliseconds> instant = sys_days{2026y / 12 / 16} + 16min;
    struct Case {
        const char* Zone;
        minutes Offset;
    };
    for (const Case& c : {Case{"UTC0", 0min}, Case{"QVT-9", 9h}, Case{"QVT+5:30", -5h - 30min}, Case{"UTC0", 0min}}) {
        ::setenv("TZ", c.Zone, 1); // no tzset() here: the conversion must look for itself
        const LocalTime local = LocalTimeAt(instant);
        EXPECT_EQ(local.time_since_epoch(), instant.time_since_epoch() + c.Offset) << c.Zone;
    }
    previous ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
}

} // namespace
} // namespace Quorvane::Platform
#endif
