#pragma once
// Date and time separators derived from strftime-style formats, as the C library's locales
// give them (D_FMT and T_FMT).
#include <string_view>

#include "platform/DateTimeSeparators.h"

namespace Quorvane::Platform {

// The date separator is the literal text between the first two date fields of dateFormat,
// the time separator the literal text between the first two time fields of timeFormat.
// Composite conversions (%D, %F, %x, %T, %R, %r, %X) count as their expansions. Where a
// format gives no such text, "/" and ":" stay.
DateTimeSeparators SeparatorsFromFormats(std::string_view dateFormat, std::string_view timeFormat);

} // namespace Quorvane::Platform
