#pragma once
// UTF-8 <-> UTF-16 for the wide-character Win32 calls.
#include <string>
#include <string_view>

namespace Quorvane::Platform {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

} // namespace Quorvane::Platform
