#pragma once
// The clock that times the rate counters' samples: a steady clock in the system, a scripted
// one in tests that need exact rates.
#include <chrono>
#include <functional>

namespace Quorvane::Platform {

using SteadyClock = std::function<std::chrono::nanoseconds()>;

inline SteadyClock SystemSteadyClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

} // namespace Quorvane::Platform
