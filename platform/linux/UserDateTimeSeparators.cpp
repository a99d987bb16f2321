#include "platform/DateTimeSeparators.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/linux/StrftimeSeparators.h"

namespace Quorvane::Platform {

DateTimeSeparators GetUserDateTimeSeparators()
{
    // The user's LC_TIME as the environment names it (LC_ALL, LC_TIME, LANG), whatever the
    // process's own locale is; the C locale where that one is not installed.
    locale_t userLocale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!userLocale)
        userLocale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (!userLocale)
        return DateTimeSeparators{};
    const DateTimeSeparators separators =
        SeparatorsFromFormats(::nl_langinfo_l(D_FMT, userLocale), ::nl_langinfo_l(T_FMT, userLocale));
    ::freelocale(userLocale);
    return separators;
}

} // namespace Quorvane::Platform
