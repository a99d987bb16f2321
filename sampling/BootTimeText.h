#pragma once
#include <cstdint>
#include <string>

#include "platform/DateTimeSeparators.h"
#include "platform/LocalClock.h"

namespace Quorvane {

// The local time now less the time since boot, truncated to the minute, as
// "yyyy/MM/dd HH:mm" with "/" and ":" replaced by the given separators; the year is the era
// year where the user's format writes one.
std::string FormatBootTime(Platform::LocalTime now, std::uint64_t millisecondsSinceBoot,
                           const Platform::DateTimeSeparators& separators);

} // namespace Quorvane
