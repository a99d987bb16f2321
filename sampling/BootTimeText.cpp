/*
 * Formats the boot time as the local clock's now minus the uptime, floored to the minute and split
 * into a calendar date and a time of day. The year comes from the separators' EraYear hook when it
 * gives text. For example, now at 10:05:30 with 125000 ms since boot gives 10:03:25, shown as
 * 10:03.
 */
#include "sampling/BootTimeText.h"

#include <chrono>
#include <cstdio>

namespace Quorvane {
namespace {

std::string TwoDigits(unsigned value)
{
    char text[8];
    // "%02u" pads to two digits. Larger values keep all of their digits.
    std::snprintf(text, sizeof text, "%02u", value);
    return text;
}

std::string YearText(int year)
{
    char text[16];
    // The year is zero-padded to four digits, so 987 becomes "0987".
    std::snprintf(text, sizeof text, "%04d", year);
    return text;
}

} // namespace

std::string FormatBootTime(Platform::LocalTime now, std::uint64_t millisecondsSinceBoot,
                           const Platform::DateTimeSeparators& separators)
{
    using namespace std::chrono;
    const auto boot = floor<minutes>(now - milliseconds(static_cast<milliseconds::rep>(millisecondsSinceBoot)));
    // floor<days> gives local midnight, and the time of day is what remains after it.
    const auto day = floor<days>(boot);
    const year_month_day date{day};
    const hh_mm_ss<minutes> time{boot - day};
    // An absent hook, or one that returns empty text, falls back to the Gregorian year.
    std::string year = separators.EraYear ? separators.EraYear(date) : std::string();
    if (year.empty())
        year = YearText(static_cast<int>(date.year()));
    return year + separators.Date + TwoDigits(static_cast<unsigned>(date.month())) + separators.Date +
           TwoDigits(static_cast<unsigned>(date.day())) + " " + TwoDigits(static_cast<unsigned>(time.hours().count())) +
           separators.Time + TwoDigits(static_cast<unsigned>(time.minutes().count()));
}

} // namespace Quorvane
