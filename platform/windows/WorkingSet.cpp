// The working-set trim through kernel32's SetProcessWorkingSetSize, resolved by name on the
// first call, and the release of the CRT and process heaps.
#include "platform/WorkingSet.h"

#include "platform/windows/SystemProcedure.h"

#include <windows.h>
#include <malloc.h>

namespace Quorvane::Platform {
namespace {

// Each thread keeps the error left by its own last SetProcessWorkingSetSize call, so later API
// calls that overwrite the last-error value do not lose it.
thread_local int savedCallError = 0;

HMODULE SystemModule(const char* module)
{
    // A module already loaded is used as it is. Otherwise it is loaded from System32 alone.
    if (HMODULE loaded = ::GetModuleHandleA(module))
        return loaded;
    return ::LoadLibraryExA(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

ProcessHandle GetCurrentProcess() noexcept
{
    return ::GetCurrentProcess();
}

void* FindProcedure(const char* module, const char* name) noexcept
{
    HMODULE handle = SystemModule(module);
    if (handle == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(::GetProcAddress(handle, name));
}

void SetLastPlatformError(int error) noexcept
{
    ::SetLastError(static_cast<DWORD>(error));
}

int LastPlatformError() noexcept
{
    return static_cast<int>(::GetLastError());
}

int LastPlatformCallError() noexcept
{
    return savedCallError;
}

bool SetProcessWorkingSetSize(ProcessHandle hProcess, std::size_t dwMinimumWorkingSetSize,
                              std::size_t dwMaximumWorkingSetSize)
{
    // The static binds the function once. A missing export throws ProcedureNotFound from Get
    // before the last error is touched.
    static LazyProcedure<SetProcessWorkingSetSizeFunction> function("kernel32.dll", "SetProcessWorkingSetSize");
    SetProcessWorkingSetSizeFunction* call = function.Get();
    // The error is cleared first and read straight after the call, so savedCallError reflects this
    // call alone.
    SetLastPlatformError(0);
    const int result = call(hProcess, dwMinimumWorkingSetSize, dwMaximumWorkingSetSize);
    savedCallError = LastPlatformError();
    return result != 0;
}

// _heapmin returns unused CRT heap memory, and HeapCompact coalesces free blocks of the process
// heap. Their results are ignored.
void ReleaseHeap() noexcept
{
    ::_heapmin();
    ::HeapCompact(::GetProcessHeap(), 0);
}

} // namespace Quorvane::Platform
