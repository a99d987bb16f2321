#pragma once
// "Bytes Total/sec" of one network interface from <root>/proc/net/dev: received plus sent
// bytes per second since the previous sample. Where the name has passed to another interface
// since then, the rate starts afresh from that interface's count, as for a new interface.
#include "platform/linux/InterfaceIndex.h"
#include "platform/linux/SteadyClock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Platform {

// <root>/proc/net/dev as the interface counters of one source read it: the counters read in one
// moment (the tick's network reading) share one read of the file, taken at one time.
class NetDevReader {
public:
    NetDevReader(std::string root, SteadyClock clock);

    // The file's content and the time it was read; read anew once the last read is older than
    // a moment. Throws CounterError when the file cannot be read.
    const std::string& Read(std::chrono::nanoseconds& readAt);

    // The interface index now behind a name of the file.
    std::optional<int> IndexOf(const std::string& name) { return _indexes.IndexOf(name); }

private:
    static constexpr std::chrono::milliseconds Moment{50};

    std::string _root;
    SteadyClock _clock;
    std::string _content;
    std::optional<std::chrono::nanoseconds> _readAt;
    InterfaceIndexLookup _indexes;
};

class InterfaceBytesSampler {
public:
    struct Sample {
        std::uint64_t bytes = 0;
        std::chrono::nanoseconds time{};
        std::optional<int> index; // the interface that had the name at the time
    };

    InterfaceBytesSampler(std::shared_ptr<NetDevReader> reader, std::string instance);

    Sample TakeSample();
    std::optional<double> Compute(const Sample& previous, const Sample& next) const;

private:
    std::shared_ptr<NetDevReader> _reader;
    std::string _instance;
};

// The interfaces of <root>/proc/net/dev in the kernel's order, without those whose
// <root>/sys/class/net/<name>/type is loopback.
std::vector<std::string> ListNetworkInterfaces(const std::string& root);

} // namespace Quorvane::Platform
