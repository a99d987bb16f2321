/*
 * Turns two counts of one interface into a byte rate, and lists the non-loopback interfaces that
 * can be sampled.
 */
#include "platform/linux/InterfaceBytesSampler.h"

#include "platform/linux/InterfaceLookup.h"
#include "platform/linux/NetDevFile.h"

#include <net/if_arp.h>

namespace Quorvane::Platform {

InterfaceBytesSampler::InterfaceBytesSampler(std::shared_ptr<InterfaceByteCounts> counts, std::string instance)
    : _counts(std::move(counts)), _instance(std::move(instance))
{
}

std::optional<double> InterfaceBytesSampler::Compute(const Sample& previous, const Sample& next) const
{
    const double seconds = std::chrono::duration<double>(next.ReadAt - previous.ReadAt).count();
    // No rate over no elapsed time or when the index changed; two samples that both lack an index
    // count as one interface.
    if (seconds <= 0.0 || next.Index != previous.Index)
        return std::nullopt;
    // Counters that went down were reset (the interface was re-created): a negative rate.
    if (next.Bytes < previous.Bytes)
        return -1.0;
    // E.g. 1000 then 3000 bytes half a second apart: 2000 / 0.5 = 4000 bytes per second.
    return static_cast<double>(next.Bytes - previous.Bytes) / seconds;
}

std::vector<std::string> ListNetworkInterfaces(const std::string& root)
{
    InterfaceLookup lookup(root);
    std::vector<std::string> names;
    // A name whose type cannot be read is kept, since an empty type differs from loopback.
    for (auto& line : ReadNetDev(root))
        if (lookup.HardwareTypeOf(line.Name) != ARPHRD_LOOPBACK)
            names.push_back(std::move(line.Name));
    return names;
}

} // namespace Quorvane::Platform
