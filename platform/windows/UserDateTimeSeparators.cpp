// The user's separators, taken from the user's short date and long time pictures as the
// regional settings hold them; the locale's separator entries where a picture names none.
#include "platform/DateTimeSeparators.h"

#include <windows.h>

#include "platform/windows/PictureSeparator.h"
#include "platform/windows/WideText.h"

namespace Quorvane::Platform {
namespace {

std::wstring UserLocaleText(LCTYPE type)
{
    wchar_t text[LOCALE_NAME_MAX_LENGTH * 4] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, static_cast<int>(std::size(text)));
    return length > 0 ? std::wstring(text) : std::wstring();
}

std::string Separator(LCTYPE pictureType, std::wstring_view fields, LCTYPE fallbackType, const char* standard)
{
    std::wstring separator = PictureSeparator(UserLocaleText(pictureType), fields);
    if (separator.empty())
        separator = UserLocaleText(fallbackType);
    return separator.empty() ? standard : ToUtf8(separator);
}

} // namespace

DateTimeSeparators GetUserDateTimeSeparators()
{
    DateTimeSeparators separators;
    separators.Date = Separator(LOCALE_SSHORTDATE, L"dMy", LOCALE_SDATE, "/");
    separators.Time = Separator(LOCALE_STIMEFORMAT, L"hHms", LOCALE_STIME, ":");
    return separators;
}

} // namespace Quorvane::Platform
