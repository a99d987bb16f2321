#include "platform/DateTimeSeparators.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <memory>
#include <type_traits>

#include "platform/linux/StrftimeSeparators.h"

namespace Quorvane::Platform {
namespace {

using LocaleHandle = std::shared_ptr<std::remove_pointer_t<locale_t>>;

// The era year of a date as strftime writes %Ey in the locale; empty where it writes nothing.
std::string EraYearOf(const LocaleHandle& locale, std::chrono::year_month_day date)
{
    tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    char text[64];
    const std::size_t length = ::strftime_l(text, sizeof text, "%Ey", &fields, locale.get());
    return std::string(text, length);
}

} // namespace

DateTimeSeparators GetUserDateTimeSeparators()
{
    // The user's LC_TIME as the environment names it (LC_ALL, LC_TIME, LANG), whatever the
    // process's own locale is; the C locale where that one is not installed.
    locale_t userLocale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!userLocale)
        userLocale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (!userLocale)
        return DateTimeSeparators{};
    const LocaleHandle locale(userLocale, ::freelocale);
    const char* dateFormat = ::nl_langinfo_l(D_FMT, userLocale);
    DateTimeSeparators separators = SeparatorsFromFormats(dateFormat, ::nl_langinfo_l(T_FMT, userLocale));
    if (WritesEraYear(dateFormat))
        separators.EraYear = [locale](std::chrono::year_month_day date) { return EraYearOf(locale, date); };
    return separators;
}

} // namespace Quorvane::Platform
