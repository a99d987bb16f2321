#pragma once
// Enumeration of the network adapters with their addresses, gateways and DNS servers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Platform {

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
    AddressFamily Family = AddressFamily::IPv4;
    std::string Text; // dotted decimal for IPv4, the usual compressed form for IPv6
};

struct UnicastAddress {
    IpAddress Address;
    std::optional<std::uint8_t> OnLinkPrefixLength; // absent where the system gives none
};

// Operational status, with the values Windows uses.
enum class OperStatus : std::uint32_t {
    Up = 1,
    Down = 2,
    Testing = 3,
    Unknown = 4,
    Dormant = 5,
    NotPresent = 6,
    LowerLayerDown = 7,
};

// Interface types, with the values Windows uses (only those this program tells apart).
inline constexpr std::uint32_t IfTypeOther = 1;
inline constexpr std::uint32_t IfTypeEthernet = 6;
inline constexpr std::uint32_t IfTypeSoftwareLoopback = 24;
inline constexpr std::uint32_t IfTypeTunnel = 131;

struct Adapter {
    std::uint32_t Index = 0;
    std::string Name;
    OperStatus Status = OperStatus::Down;
    std::uint32_t IfType = IfTypeOther;
    std::vector<UnicastAddress> UnicastAddresses; // in the system's order
    std::vector<IpAddress> GatewayAddresses;      // in route-priority order
    std::vector<IpAddress> DnsServerAddresses;
};

// All adapters of both address families, in a stable order. No adapters is an empty list;
// any error of the enumeration throws std::system_error.
std::vector<Adapter> GetAdaptersAddresses();

} // namespace Quorvane::Platform
