#pragma once
// The separator of a Windows date or time picture ("dd.MM.yyyy", "HH:mm:ss"): the literal text
// between its first field and the next one, quotes removed.
#include <string>
#include <string_view>

namespace Quorvane::Platform {

// fieldLetters names the letters that make fields ("dMy" for dates, "hHms" for times).
// Empty when the picture has no text between two fields.
std::wstring PictureSeparator(std::wstring_view picture, std::wstring_view fieldLetters);

} // namespace Quorvane::Platform
