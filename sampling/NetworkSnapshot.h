#pragma once
// Taking a snapshot of the machine's network configuration: host name, the IPv4 lists of the
// active adapters and the boot time. The system facilities come in through SnapshotSources so
// that tests can replace each of them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AdapterAddresses.h"
#include "platform/DateTimeSeparators.h"
#include "platform/LocalClock.h"
#include "sampling/NetworkInfo.h"

namespace Quorvane {

struct SnapshotSources {
    std::function<std::vector<Platform::Adapter>()> EnumerateAdapters; // may throw
    std::function<std::string()> HostName;                             // may throw
    std::function<std::uint64_t()> MillisecondsSinceBoot;
    std::function<Platform::LocalTime()> LocalNow;
    std::function<Platform::DateTimeSeparators()> Separators;
};

// The real facilities of this platform.
SnapshotSources DefaultSnapshotSources();

// A new, complete snapshot. A failing source ends the call and its exception passes unchanged.
NetworkInfo TakeNetworkSnapshot(const SnapshotSources& sources);

} // namespace Quorvane
