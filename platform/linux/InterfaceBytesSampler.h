#pragma once
// "Bytes Total/sec" of one network interface: received plus sent bytes per second since the
// previous sample. Where the name has passed to another interface since then, the rate starts
// afresh from that interface's count, as for a new interface.
#include "platform/linux/InterfaceByteCounts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Platform {

class InterfaceBytesSampler {
public:
    using Sample = InterfaceByteCounts::Count;

    InterfaceBytesSampler(std::shared_ptr<InterfaceByteCounts> counts, std::string instance);

    Sample TakeSample() { return _counts->Of(_instance); }
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;

private:
    std::shared_ptr<InterfaceByteCounts> _counts;
    std::string _instance;
};

// The interfaces of <root>/proc/net/dev in the kernel's order, without those of loopback type.
std::vector<std::string> ListNetworkInterfaces(const std::string& root);

} // namespace Quorvane::Platform
