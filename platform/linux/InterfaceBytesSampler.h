#pragma once
// "Bytes Total/sec" of one network interface from <root>/proc/net/dev: received plus sent
// bytes per second since the previous sample.
#include "platform/linux/SteadyClock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Platform {

class InterfaceBytesSampler {
public:
    struct Sample {
        std::uint64_t bytes = 0;
        std::chrono::nanoseconds time{};
    };

    InterfaceBytesSampler(std::string root, std::string instance, SteadyClock clock);

    Sample TakeSample();
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;

private:
    std::string _root;
    std::string _instance;
    SteadyClock _clock;
};

// The interfaces of <root>/proc/net/dev in the kernel's order, without those whose
// <root>/sys/class/net/<name>/type is loopback.
std::vector<std::string> ListNetworkInterfaces(const std::string& root);

} // namespace Quorvane::Platform
