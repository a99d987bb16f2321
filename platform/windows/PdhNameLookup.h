#pragma once
// PdhLookupPerfNameByIndexW on the local machine.
#include <cstdint>
#include <optional>
#include <string>

namespace Quorvane::Platform {

// The name with this index in the system's performance name table, in the system's language;
// nothing where the call fails.
std::optional<std::wstring> LookUpPerfNameByIndex(std::uint32_t index);

} // namespace Quorvane::Platform
