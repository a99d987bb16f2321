#pragma once
// One PDH counter in a query of its own, read as the previous and the new raw sample give it.
#include <windows.h>
#include <pdh.h>

#include <optional>
#include <string>

#include "platform/PdhCounterMath.h"
#include "platform/PerformanceCounter.h"

namespace Quorvane::Platform {

class PdhPerformanceCounter final : public PerformanceCounter {
public:
    // Throws CounterError when the category or the counter does not exist.
    explicit PdhPerformanceCounter(const std::wstring& englishPath);
    ~PdhPerformanceCounter() override;
    PdhPerformanceCounter(const PdhPerformanceCounter&) = delete;
    PdhPerformanceCounter& operator=(const PdhPerformanceCounter&) = delete;

    float NextValue() override;
    void Close() override;

private:
    struct Sample {
        bool hasData = false;
        std::uint32_t type = 0;
        PdhRawSample raw;
    };
    Sample TakeSample();

    PDH_HQUERY _query = nullptr;
    PDH_HCOUNTER _counter = nullptr;
    LONGLONG _ticksPerSecond = 0;
    std::optional<Sample> _previous;
};

} // namespace Quorvane::Platform
