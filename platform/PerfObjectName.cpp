#include "platform/PerfObjectName.h"

namespace Quorvane::Platform {

std::optional<std::uint32_t> PerfObjectNameIndex(std::wstring_view englishName)
{
    // The only object whose instances are listed; its index is the same on every Windows.
    if (englishName == L"Network Interface")
        return 510;
    return std::nullopt;
}

std::wstring ListingObjectName(const std::wstring& englishName, const PerfNameLookup& lookUp)
{
    const std::optional<std::uint32_t> index = PerfObjectNameIndex(englishName);
    if (!index)
        return englishName;
    std::optional<std::wstring> name = lookUp(*index);
    if (!name || name->empty())
        return englishName;
    return std::move(*name);
}

std::wstring PerfNameFromBuffer(const wchar_t* buffer, std::uint32_t length)
{
    if (!buffer)
        return {};
    const std::wstring_view text(buffer, length);
    return std::wstring(text.substr(0, text.find(L'\0')));
}

} // namespace Quorvane::Platform
