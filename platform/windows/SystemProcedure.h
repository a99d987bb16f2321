#pragma once
// System functions bound by name at run time, from system modules only.
#include <stdexcept>
#include <string>

namespace Quorvane::Platform {

// The shape of kernel32's SetProcessWorkingSetSize: BOOL (HANDLE, SIZE_T, SIZE_T).
using SetProcessWorkingSetSizeFunction = int(void*, std::size_t, std::size_t);

// Looks a function up by module and name; nullptr when there is none. A module not yet loaded
// is searched for in System32 alone, never in the program's or the current folder.
void* FindProcedure(const char* module, const char* name) noexcept;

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

} // namespace Quorvane::Platform
