/*
 * Probes ntdll once for the wine_get_version export. The static keeps the answer for every later
 * call.
 */
#include "platform/windows/RunningUnderWine.h"

#include <windows.h>

namespace Quorvane::Platform {

bool RunningUnderWine() noexcept
{
    static const bool wine = [] {
        HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

} // namespace Quorvane::Platform
