#pragma once
// Giving memory back to the system: the working-set trim and the heap release.
#include <cstddef>

namespace Quorvane::Platform {

using ProcessHandle = void*;

// A handle that stands for the calling process (a pseudo handle: nothing to close).
ProcessHandle GetCurrentProcess() noexcept;

// The thread's last platform error (errno on POSIX) and the one saved after the last call.
void SetLastPlatformError(int error) noexcept;
int LastPlatformError() noexcept;
int LastPlatformCallError() noexcept;

// Asks the system to trim the process's working set, clearing the last error before and saving
// it after the call. Both sizes at (SIZE_T)-1 ask to drop as many of the process's pages as
// possible (on Linux the only request supported). True when the system did it. On Windows the
// call is kernel32's function of that name, and throws ProcedureNotFound where it is missing.
bool SetProcessWorkingSetSize(ProcessHandle hProcess, std::size_t dwMinimumWorkingSetSize,
                              std::size_t dwMaximumWorkingSetSize);

// Hands the heap's free memory back to the system, at once.
void ReleaseHeap() noexcept;

} // namespace Quorvane::Platform
