#pragma once
// The conversion of an instant to the local wall clock, in the time zone in effect at the
// moment of the call.
#include <chrono>

#include "platform/LocalClock.h"

namespace Quorvane::Platform {

LocalTime LocalTimeAt(std::chrono::sys_time<std::chrono::milliseconds> instant);

} // namespace Quorvane::Platform
