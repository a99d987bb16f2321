// The memory status from kernel32, into the project's record of the same layout.
#include "platform/MemoryStatus.h"

#include <windows.h>

#include <cstring>

namespace Quorvane::Platform {

static_assert(sizeof(::MEMORYSTATUSEX) == sizeof(MEMORYSTATUSEX));

int GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer)
{
    if (lpBuffer == nullptr || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX))
        return 0;
    ::MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return 0;
    std::memcpy(lpBuffer, &status, sizeof status);
    return 1;
}

} // namespace Quorvane::Platform
