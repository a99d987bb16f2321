#pragma once
// The performance counters of a Linux machine, read from the files under a /proc- and
// /sys-like root ("" for the machine itself).
#include "platform/CounterSource.h"
#include "platform/linux/InterfaceBytesSampler.h"
#include "platform/linux/SteadyClock.h"

namespace Quorvane::Platform {

class LinuxCounterSource final : public CounterSource {
public:
    explicit LinuxCounterSource(std::string root = "", SteadyClock clock = SystemSteadyClock());

    std::unique_ptr<PerformanceCounter> OpenCounter(const std::string& category, const std::string& counter,
                                                    const std::string& instance) override;
    std::vector<std::string> GetInstanceNames(const std::string& category) override;

private:
    void RequireReadable(const std::string& category, const std::string& relativePath) const;

    std::string _root;
    SteadyClock _clock;
    std::shared_ptr<InterfaceByteCounts> _netCounts; // shared by the interface counters
};

} // namespace Quorvane::Platform
