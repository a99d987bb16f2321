#pragma once
// The name a performance object's instances are listed by. Windows lists instances only by the
// object's name in the system's language, while counters are added by their English paths, so
// the listing looks the object's name up by its index in the system's name table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::Platform {

// The index of an object's English name in the name table; nothing for objects not known here.
std::optional<std::uint32_t> PerfObjectNameIndex(std::wstring_view englishName);

// Looks a name up by its index; nothing where the system cannot.
using PerfNameLookup = std::function<std::optional<std::wstring>(std::uint32_t index)>;

// The name to list the object's instances by: the system's name for the object's index, or the
// English name where the object has no index here or the lookup gives no name.
std::wstring ListingObjectName(const std::wstring& englishName, const PerfNameLookup& lookUp);

// The name a lookup left in its buffer: `length` characters as the call reports them (the
// terminator included), cut at the first terminator within them.
std::wstring PerfNameFromBuffer(const wchar_t* buffer, std::uint32_t length);

} // namespace Quorvane::Platform
