#include "platform/TickCount.h"

#include <time.h>

#include "platform/linux/ErrnoError.h"

namespace Quorvane::Platform {

std::uint64_t GetTickCount64()
{
    // CLOCK_BOOTTIME keeps counting while the machine is suspended.
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        ThrowErrno("clock_gettime");
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

} // namespace Quorvane::Platform
