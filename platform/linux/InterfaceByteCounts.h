#pragma once
// The byte counts of every network interface, read in one go and shared by the interface
// counters of one source: the counters read in one moment (the tick's network reading) share
// one reading, taken at one time, so a tick reads the counts once whatever the number of
// interfaces.
#include "platform/linux/InterfaceLookup.h"
#include "platform/linux/RtNetlinkSocket.h"
#include "platform/linux/SteadyClock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Quorvane::Platform {

class InterfaceByteCounts {
public:
    struct Count {
        std::uint64_t Bytes = 0; // received plus sent
        std::chrono::nanoseconds ReadAt{};
        std::optional<int> Index; // the interface that had the name at the time
    };

    // root "": the kernel's link statistics of the calling thread's network namespace; any
    // other root: <root>/proc/net/dev with the indexes of <root>/sys/class/net.
    InterfaceByteCounts(std::string root, SteadyClock clock);

    // The named interface's count in the latest reading, which is taken anew once the last is
    // older than a moment. Throws CounterError when the counts cannot be read or no interface
    // has the name.
    Count Of(const std::string& name);

    // The names may have moved between interfaces: each is looked up anew at its next count.
    void ForgetNames() { _indexOf.clear(); }

private:
    static constexpr std::chrono::milliseconds Moment{50};

    void Refresh();
    void ReadKernel();
    void ReadNetDevFile();
    std::optional<int> IndexOf(const std::string& name);

    std::string _root;
    SteadyClock _clock;
    std::optional<std::chrono::nanoseconds> _readAt;
    InterfaceLookup _lookup;
    std::unique_ptr<RtNetlinkSocket> _socket;                     // root "": opened on first use
    std::unordered_map<int, std::uint64_t> _byIndex;              // root ""
    std::unordered_map<std::string, std::optional<int>> _indexOf; // root "": names looked up
    std::unordered_map<std::string, std::uint64_t> _byName;       // any other root
};

} // namespace Quorvane::Platform
