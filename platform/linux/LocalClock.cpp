#include "platform/LocalClock.h"

#include <time.h>

#include "platform/linux/LocalTimeConversion.h"

namespace Quorvane::Platform {

LocalTime LocalTimeAt(std::chrono::sys_time<std::chrono::milliseconds> instant)
{
    using namespace std::chrono;
    // The C library reads the zone once and keeps it; tzset looks again at TZ and at the
    // zone file, so a zone changed since then is the one used.
    ::tzset();
    const time_t seconds = system_clock::to_time_t(instant);
    tm local{};
    ::localtime_r(&seconds, &local);
    // The local reading is the UTC instant moved by the zone's offset at that instant.
    return LocalTime{instant.time_since_epoch() + duration_cast<milliseconds>(std::chrono::seconds(local.tm_gmtoff))};
}

LocalTime GetLocalNow()
{
    using namespace std::chrono;
    return LocalTimeAt(floor<milliseconds>(system_clock::now()));
}

} // namespace Quorvane::Platform
