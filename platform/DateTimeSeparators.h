#pragma once
// The user's date and time separators, from the regional format in effect for the user.
#include <string>

namespace Quorvane::Platform {

struct DateTimeSeparators {
    std::string Date = "/";
    std::string Time = ":";
};

DateTimeSeparators GetUserDateTimeSeparators();

} // namespace Quorvane::Platform
