#include "platform/LocalClock.h"

#include <time.h>

namespace Quorvane::Platform {

LocalTime GetLocalNow()
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const time_t seconds = system_clock::to_time_t(now);
    tm local{};
    ::localtime_r(&seconds, &local);
    // The local reading is the UTC instant moved by the zone's offset at that instant.
    return LocalTime{now.time_since_epoch() + duration_cast<milliseconds>(std::chrono::seconds(local.tm_gmtoff))};
}

} // namespace Quorvane::Platform
