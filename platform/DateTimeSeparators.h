#pragma once
// The user's date and time separators, from the regional format in effect for the user, and
// the calendar that format writes its years in.
#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace Quorvane::Platform {

struct DateTimeSeparators {
    DateTimeSeparators() = default;
    DateTimeSeparators(std::string date, std::string time) : Date(std::move(date)), Time(std::move(time)) {}

    std::string Date = "/";
    std::string Time = ":";
    // The year of a Gregorian date as the user's format writes it where that is an era year
    // (the Buddhist era's 2569 for 2026); empty where the format writes the Gregorian year.
    std::function<std::string(std::chrono::year_month_day)> EraYear;
};

DateTimeSeparators GetUserDateTimeSeparators();

} // namespace Quorvane::Platform
