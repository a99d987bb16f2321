#pragma once
// "% Processor Time" of "_Total" from the first line of <root>/proc/stat: the share of busy
// ticks among all ticks since the previous sample.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Quorvane::Platform {

class ProcessorTimeSampler {
public:
    // user nice system idle iowait irq softirq steal; guest time is already inside user/nice.
    using Sample = std::array<std::uint64_t, 8>;

    ProcessorTimeSampler(std::string root, std::string instance);

    Sample TakeSample();
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;

private:
    std::string _statPath;
    std::string _instance;
};

} // namespace Quorvane::Platform
