#pragma once
// Turns route-netlink messages into the two network notifications: an address change for
// every IPv4 address added or removed, every interface whose operational state changes and
// every IPv4 default route of the main table added or removed; an availability change when
// "some interface that is not loopback is up" flips.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdapterAddresses.h"

namespace Quorvane::Platform {

struct NetworkChangeEvents {
    int AddressChanges = 0;
    bool AvailabilityChanged = false;
};

// The kernel's full picture, as dumps give it.
struct NetlinkPicture {
    std::vector<std::string> Links;
    std::vector<std::string> Addresses;
};

class NetworkChangeTracker {
public:
    // Takes the picture as the starting point; raises nothing.
    void Reset(const NetlinkPicture& picture);

    NetworkChangeEvents Apply(const std::string& message);

    // After messages were lost: takes the new picture and reports at least one address change,
    // since what was lost cannot be known.
    NetworkChangeEvents Resync(const NetlinkPicture& picture);

    // The interfaces and addresses held: those of the picture as the messages since changed it.
    std::size_t Entries() const { return _links.size() + _addresses.size(); }

private:
    struct Link {
        OperStatus Status = OperStatus::NotPresent;
        bool Loopback = false;
    };
    using AddressKey = std::pair<std::uint32_t, std::string>; // interface, address/prefix

    bool AnyNonLoopbackUp() const;
    bool ApplyLink(const std::string& message);
    bool ApplyAddress(const std::string& message);

    std::map<std::uint32_t, Link> _links;
    std::set<AddressKey> _addresses;
    bool _available = false;
};

} // namespace Quorvane::Platform
