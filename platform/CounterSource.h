#pragma once
// Where performance counters come from: the operating system's counters, or a scripted source
// in tests.
#include "platform/PerformanceCounter.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvane::Platform {

class CounterSource {
public:
    virtual ~CounterSource() = default;

    // Opens a counter for reading only on the local machine. Throws CounterError when the
    // category or the counter does not exist; the instance is not looked up here.
    virtual std::unique_ptr<PerformanceCounter> OpenCounter(const std::string& category, const std::string& counter,
                                                            const std::string& instance) = 0;

    // The instance names of a category. Throws CounterError when the category does not exist.
    virtual std::vector<std::string> GetInstanceNames(const std::string& category) = 0;
};

// The counters of this machine.
std::shared_ptr<CounterSource> SystemCounterSource();

} // namespace Quorvane::Platform
