#pragma once
// "% Disk Time" of "_Total" from <root>/proc/diskstats: the weighted time the whole disks
// spent on I/O (field 11, milliseconds) over the elapsed milliseconds, times 100, averaged over
// the disks. Queued requests overlap, so the value can pass 100.
#include "platform/linux/SteadyClock.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvane::Platform {

class DiskTimeSampler {
public:
    struct Sample {
        std::vector<std::pair<std::string, std::uint32_t>> weightedMs; // per whole disk
        std::chrono::nanoseconds time{};
    };

    DiskTimeSampler(std::string root, std::string instance, SteadyClock clock);

    Sample TakeSample();
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;

private:
    bool IsWholeDisk(const std::string& name);

    std::string _root;
    std::string _instance;
    SteadyClock _clock;
    std::map<std::string, bool> _wholeDisk; // verdicts by device name, looked up once
};

} // namespace Quorvane::Platform
