/*
 * Forwards to the Win32 counter of milliseconds since boot.
 */
#include "platform/TickCount.h"

#include <windows.h>

namespace Quorvane::Platform {

std::uint64_t GetTickCount64()
{
    return ::GetTickCount64();
}

} // namespace Quorvane::Platform
