#pragma once
// Giving memory back to the system: the working-set trim and the heap release.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Quorvane::Platform {

using ProcessHandle = void*;

// A handle that stands for the calling process (a pseudo handle: nothing to close).
ProcessHandle GetCurrentProcess() noexcept;

// The shape of the system function: BOOL (HANDLE, SIZE_T, SIZE_T).
using SetProcessWorkingSetSizeFunction = int(ProcessHandle, std::size_t, std::size_t);

// Looks a system function up by module and name; nullptr when the platform has none.
void* FindProcedure(const char* module, const char* name) noexcept;

// The thread's last platform error (errno on POSIX) and the one saved after the last call.
void SetLastPlatformError(int error) noexcept;
int LastPlatformError() noexcept;
int LastPlatformCallError() noexcept;

class ProcedureNotFound : public std::runtime_error {
public:
    ProcedureNotFound(const std::string& module, const std::string& name)
        : std::runtime_error("procedure " + name + " not found in " + module)
    {
    }
};

// A system function bound by name: looked up on the first Get(), the address kept for later
// calls. A failed lookup throws ProcedureNotFound (and is tried again on the next call).
template <typename Function>
class LazyProcedure {
public:
    LazyProcedure(const char* module, const char* name) : _module(module), _name(name) {}

    Function* Get()
    {
        if (!_address)
            _address = reinterpret_cast<Function*>(FindProcedure(_module, _name));
        if (!_address)
            throw ProcedureNotFound(_module, _name);
        return _address;
    }

private:
    const char* _module;
    const char* _name;
    Function* _address = nullptr;
};

// Calls "SetProcessWorkingSetSize" of "kernel32.dll" (on Linux the project's own counterpart of
// that name), clearing the last error before and saving it after the call. Both sizes at
// (SIZE_T)-1 ask to drop as many of the process's pages as possible. True when the function
// returned non-zero. Throws ProcedureNotFound when the function cannot be found.
bool SetProcessWorkingSetSize(ProcessHandle hProcess, std::size_t dwMinimumWorkingSetSize,
                              std::size_t dwMaximumWorkingSetSize);

// Hands the heap's free memory back to the system, at once.
void ReleaseHeap() noexcept;

} // namespace Quorvane::Platform
