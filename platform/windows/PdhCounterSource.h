#pragma once
// The performance counters of this machine through PDH. Each counter has a query of its own, so
// reading one takes a sample of that counter alone. Values come from the raw samples by the
// counter-type formulas of PdhCounterMath.
#include "platform/CounterSource.h"

namespace Quorvane::Platform {

class PdhCounterSource final : public CounterSource {
public:
    // Counter and category names are the English ones, whatever the system's language; the
    // instances are listed by the category's name in the system's language.
    std::unique_ptr<PerformanceCounter> OpenCounter(const std::string& category, const std::string& counter,
                                                    const std::string& instance) override;
    std::vector<std::string> GetInstanceNames(const std::string& category) override;
};

} // namespace Quorvane::Platform
