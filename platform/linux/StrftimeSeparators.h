#pragma once
// Date and time separators derived from strftime-style formats, as the C library's locales
// give them (D_FMT and T_FMT).
#include <string_view>

#include "platform/DateTimeSeparators.h"

namespace Quorvane::Platform {

// The date separator is the literal text between the date fields of dateFormat, the time
// separator the literal text between the time fields of timeFormat. It is taken only where
// every gap between two neighbouring fields holds the same text of punctuation and spaces;
// otherwise "/" and ":" stay (formats that write units, such as "%Y年%m月%d日", have none).
// Composite conversions (%D, %F, %x, %T, %R, %r, %X) count as their expansions.
DateTimeSeparators SeparatorsFromFormats(std::string_view dateFormat, std::string_view timeFormat);

// True where the date format writes its year as an era year: %Ey, %EY or %EC.
bool WritesEraYear(std::string_view dateFormat);

} // namespace Quorvane::Platform
