#pragma once
// The local wall clock, as a calendar-free local time point.
#include <chrono>

namespace Quorvane::Platform {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

LocalTime GetLocalNow();

} // namespace Quorvane::Platform
