// The working-set trim and heap release on Linux: the trim pages out the process's own mappings.
#include "platform/WorkingSet.h"

#include "platform/linux/WorkingSetPageOut.h"

#include <cerrno>
#include <cstdint>
#include <malloc.h>

namespace Quorvane::Platform {
namespace {

// Like the Windows pseudo handle of the current process: (HANDLE)-1.
ProcessHandle CurrentProcessHandle() noexcept
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a token, never dereferenced
    return reinterpret_cast<ProcessHandle>(~std::uintptr_t{0});
}

// Only the request to drop as many pages as possible is supported; limits are not.
int TrimWorkingSet(ProcessHandle process, std::size_t minimum, std::size_t maximum)
{
    constexpr std::size_t all = ~std::size_t{0};
    if (process != CurrentProcessHandle()) {
        errno = EINVAL;
        return 0;
    }
    if (minimum != all || maximum != all) {
        errno = ENOTSUP;
        return 0;
    }
    return PageOutResidentPages() ? 1 : 0;
}

thread_local int savedCallError = 0;

} // namespace

ProcessHandle GetCurrentProcess() noexcept
{
    return CurrentProcessHandle();
}

void SetLastPlatformError(int error) noexcept
{
    errno = error;
}

int LastPlatformError() noexcept
{
    return errno;
}

int LastPlatformCallError() noexcept
{
    return savedCallError;
}

bool SetProcessWorkingSetSize(ProcessHandle hProcess, std::size_t dwMinimumWorkingSetSize,
                              std::size_t dwMaximumWorkingSetSize)
{
    SetLastPlatformError(0);
    const int result = TrimWorkingSet(hProcess, dwMinimumWorkingSetSize, dwMaximumWorkingSetSize);
    savedCallError = LastPlatformError();
    return result != 0;
}

void ReleaseHeap() noexcept
{
    ::malloc_trim(0);
}

} // namespace Quorvane::Platform
