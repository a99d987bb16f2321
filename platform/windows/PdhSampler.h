#pragma once
// The raw samples of one PDH counter, in a query of its own, and the value two of them give;
// SampledCounter adds the rules every counter shares.
#include <windows.h>
#include <pdh.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/PdhCounterMath.h"

namespace Quorvane::Platform {

class PdhSampler {
public:
    struct Sample {
        bool hasData = false;
        std::uint32_t type = 0;
        PdhRawSample raw;
    };

    // Throws CounterError when the category or the counter does not exist.
    explicit PdhSampler(const std::wstring& englishPath);
    ~PdhSampler();
    PdhSampler(PdhSampler&& other) noexcept;
    PdhSampler& operator=(PdhSampler&&) = delete;
    PdhSampler(const PdhSampler&) = delete;
    PdhSampler& operator=(const PdhSampler&) = delete;

    // Throws CounterError when the instance does not exist at this moment.
    Sample TakeSample();
    // No value when either sample has no data or the calculation gives none; throws
    // CounterError for a counter type it cannot compute.
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;
    // Closes the query and with it the counter.
    void Close();

private:
    PDH_HQUERY _query = nullptr;
    PDH_HCOUNTER _counter = nullptr;
    LONGLONG _ticksPerSecond = 0;
};

} // namespace Quorvane::Platform
