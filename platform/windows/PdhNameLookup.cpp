/*
 * Looks up a name in the system's performance name table by index and hands the buffer, with its
 * reported length capped at the buffer's size, to PerfNameFromBuffer.
 */
#include "platform/windows/PdhNameLookup.h"

#include <windows.h>
#include <pdh.h>

#include "platform/PerfObjectName.h"

namespace Quorvane::Platform {

std::optional<std::wstring> LookUpPerfNameByIndex(std::uint32_t index)
{
    wchar_t name[PDH_MAX_COUNTER_NAME + 1] = {};
    DWORD length = PDH_MAX_COUNTER_NAME + 1;
    if (::PdhLookupPerfNameByIndexW(nullptr, index, name, &length) != ERROR_SUCCESS)
        return std::nullopt;
    return PerfNameFromBuffer(name, length < PDH_MAX_COUNTER_NAME + 1 ? length : PDH_MAX_COUNTER_NAME + 1);
}

} // namespace Quorvane::Platform
