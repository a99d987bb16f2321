#pragma once
// The parts of route-netlink link, address, route and link statistics messages that this program reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdapterAddresses.h"

namespace Quorvane::Platform {

struct LinkMessage {
    bool Deleted = false;
    std::uint32_t Index = 0;
    std::string Name;
    OperStatus Status = OperStatus::Down;
    std::uint32_t IfType = IfTypeOther;
};

struct AddressMessage {
    bool Deleted = false;
    std::uint32_t Index = 0;
    UnicastAddress Address;
};

struct NextHop {
    std::uint32_t Index = 0;
    std::optional<IpAddress> Gateway;
};

// An IPv4 default route of the main table.
struct DefaultRouteMessage {
    bool Deleted = false;
    std::uint32_t Priority = 0;
    std::vector<NextHop> NextHops; // the single next hop, or those of a multipath route
};

// The byte counts of one interface, from a link statistics dump (RTM_GETSTATS).
struct LinkStatsMessage {
    std::uint32_t Index = 0;
    std::uint64_t Bytes = 0; // received plus sent
};

// Each returns nothing for a message of another kind or one that cannot be read.
std::optional<LinkMessage> ParseLinkMessage(const std::string& message);
std::optional<AddressMessage> ParseAddressMessage(const std::string& message);
std::optional<DefaultRouteMessage> ParseDefaultRouteMessage(const std::string& message);
std::optional<LinkStatsMessage> ParseLinkStatsMessage(const std::string& message);

// Up when the kernel's operational state is up, or unknown with the link up and running.
OperStatus OperStatusFromKernel(std::uint8_t operState, std::uint32_t flags);

std::uint32_t IfTypeFromArpHardware(std::uint16_t hardwareType);

} // namespace Quorvane::Platform
