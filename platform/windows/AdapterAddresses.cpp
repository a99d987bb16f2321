// The adapters of both address families from iphlpapi, with gateways and all interfaces.
#include "platform/AdapterAddresses.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <memory>
#include <system_error>

#include "platform/windows/WideText.h"

namespace Quorvane::Platform {
namespace {

std::string DottedDecimal(const in_addr& address)
{
    const auto* b = reinterpret_cast<const unsigned char*>(&address);
    return std::to_string(b[0]) + '.' + std::to_string(b[1]) + '.' + std::to_string(b[2]) + '.' + std::to_string(b[3]);
}

// nullopt for a family other than IPv4 and IPv6.
std::optional<IpAddress> ToIpAddress(const SOCKET_ADDRESS& socketAddress)
{
    // An entry without a socket address gives no address rather than failing the whole adapter.
    const sockaddr* address = socketAddress.lpSockaddr;
    if (address == nullptr)
        return std::nullopt;
    if (address->sa_family == AF_INET)
        return IpAddress{AddressFamily::IPv4, DottedDecimal(reinterpret_cast<const sockaddr_in*>(address)->sin_addr)};
    if (address->sa_family == AF_INET6) {
        // INET6_ADDRSTRLEN holds the longest IPv6 text form with its terminator.
        char text[INET6_ADDRSTRLEN] = {};
        auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text) == nullptr)
            return std::nullopt;
        return IpAddress{AddressFamily::IPv6, text};
    }
    return std::nullopt;
}

// Serves both the gateway and the DNS server lists, whose entries share the Next and Address
// members; entries of other families are dropped and the order is kept.
template <typename Entry>
std::vector<IpAddress> Addresses(const Entry* first)
{
    std::vector<IpAddress> addresses;
    for (const Entry* entry = first; entry != nullptr; entry = entry->Next)
        if (auto address = ToIpAddress(entry->Address))
            addresses.push_back(std::move(*address));
    return addresses;
}

std::vector<UnicastAddress> Unicasts(const IP_ADAPTER_UNICAST_ADDRESS* first)
{
    std::vector<UnicastAddress> addresses;
    for (auto* entry = first; entry != nullptr; entry = entry->Next) {
        auto address = ToIpAddress(entry->Address);
        if (!address)
            continue;
        UnicastAddress unicast{std::move(*address), std::nullopt};
        // A length beyond the family's width (255 is "unspecified") gives no mask.
        const unsigned width = unicast.Address.Family == AddressFamily::IPv4 ? 32 : 128;
        if (entry->OnLinkPrefixLength <= width)
            unicast.OnLinkPrefixLength = entry->OnLinkPrefixLength;
        addresses.push_back(std::move(unicast));
    }
    return addresses;
}

Adapter ToAdapter(const IP_ADAPTER_ADDRESSES& raw)
{
    Adapter adapter;
    // An adapter whose IfIndex is 0 takes its IPv6 index instead.
    adapter.Index = raw.IfIndex != 0 ? raw.IfIndex : raw.Ipv6IfIndex;
    // The wide friendly name is preferred; otherwise the narrow AdapterName is used, or an empty
    // name when both are null.
    adapter.Name = raw.FriendlyName ? ToUtf8(raw.FriendlyName) : std::string(raw.AdapterName ? raw.AdapterName : "");
    // The numeric operational status is carried over into OperStatus unchanged.
    adapter.Status = static_cast<OperStatus>(raw.OperStatus);
    adapter.IfType = raw.IfType;
    adapter.UnicastAddresses = Unicasts(raw.FirstUnicastAddress);
    adapter.GatewayAddresses = Addresses(raw.FirstGatewayAddress);
    adapter.DnsServerAddresses = Addresses(raw.FirstDnsServerAddress);
    return adapter;
}

} // namespace

std::vector<Adapter> GetAdaptersAddresses()
{
    constexpr ULONG flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_INCLUDE_ALL_INTERFACES;
    // The list can grow between the size query and the call: retry a few times with the new size.
    ULONG size = 16 * 1024;
    std::unique_ptr<std::uint8_t[]> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer = std::make_unique<std::uint8_t[]>(size);
        result = ::GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                        reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
    }
    // No adapters at all is an empty list, not an error.
    if (result == ERROR_NO_DATA)
        return {};
    if (result != NO_ERROR)
        throw std::system_error(static_cast<int>(result), std::system_category(), "GetAdaptersAddresses");

    std::vector<Adapter> adapters;
    // The entries are linked through Next inside buffer, so the walk must finish while buffer is
    // alive; ToAdapter builds owned strings and vectors, so the result does not point into it.
    for (auto* raw = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.get()); raw != nullptr; raw = raw->Next)
        adapters.push_back(ToAdapter(*raw));
    return adapters;
}

} // namespace Quorvane::Platform
