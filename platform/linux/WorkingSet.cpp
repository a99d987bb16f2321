// The working-set trim and heap release on Linux. The system function of the Windows build is
// resolved by name here too, from a table of this project's own counterparts.
#include "platform/WorkingSet.h"

#include "platform/linux/WorkingSetPageOut.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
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

struct Procedure {
    const char* module;
    const char* name;
    void* address;
};

const Procedure procedures[] = {
    {"kernel32.dll", "SetProcessWorkingSetSize", reinterpret_cast<void*>(&TrimWorkingSet)},
};

thread_local int savedCallError = 0;

} // namespace

ProcessHandle GetCurrentProcess() noexcept
{
    return CurrentProcessHandle();
}

void* FindProcedure(const char* module, const char* name) noexcept
{
    for (const Procedure& procedure : procedures)
        if (::strcasecmp(procedure.module, module) == 0 && std::strcmp(procedure.name, name) == 0)
            return procedure.address;
    return nullptr;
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
    static LazyProcedure<SetProcessWorkingSetSizeFunction> function("kernel32.dll", "SetProcessWorkingSetSize");
    SetProcessWorkingSetSizeFunction* call = function.Get();
    SetLastPlatformError(0);
    int result = call(hProcess, dwMinimumWorkingSetSize, dwMaximumWorkingSetSize);
    savedCallError = LastPlatformError();
    return result != 0;
}

void ReleaseHeap() noexcept
{
    ::malloc_trim(0);
}

} // namespace Quorvane::Platform
