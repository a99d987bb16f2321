/*
 * Builds the current local wall-clock time from the calendar fields of GetLocalTime, to the
 * millisecond, as a local time with no time zone attached.
 */
#include "platform/LocalClock.h"

#include <windows.h>

namespace Quorvane::Platform {

LocalTime GetLocalNow()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    using namespace std::chrono;
    const local_days day{year{now.wYear} / month{now.wMonth} / std::chrono::day{now.wDay}};
    return LocalTime{day} + hours{now.wHour} + minutes{now.wMinute} + seconds{now.wSecond} +
           milliseconds{now.wMilliseconds};
}

} // namespace Quorvane::Platform
