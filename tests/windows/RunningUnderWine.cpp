/*
 * Reports Wine when ntdll.dll is loaded and exports wine_get_version.
 */
#include "tests/windows/RunningUnderWine.h"

#include <windows.h>

namespace Quorvane::Testing {

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace Quorvane::Testing
