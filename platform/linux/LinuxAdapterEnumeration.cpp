/*
 * Builds the adapter list from one rtnetlink socket: links first, since addresses and gateways
 * attach only to indexes the link dump returned, then gateways from the IPv4 route dump, then the
 * system-wide name servers. The map keyed by index hands the final list out in ascending index
 * order.
 */
#include "platform/linux/LinuxAdapterEnumeration.h"

#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <algorithm>
#include <map>

#include "platform/linux/RtNetlinkMessages.h"
#include "platform/linux/RtNetlinkSocket.h"

namespace Quorvane::Platform {
namespace {

using AdapterMap = std::map<std::uint32_t, Adapter>; // ascending interface index

AdapterMap Links(RtNetlinkSocket& socket)
{
    AdapterMap adapters;
    for (const auto& message : socket.Dump(RTM_GETLINK, AF_UNSPEC))
        if (auto link = ParseLinkMessage(message)) {
            // operator[] makes the entry on first sight; a repeated index overwrites the earlier
            // fields.
            Adapter& adapter = adapters[link->Index];
            adapter.Index = link->Index;
            adapter.Name = link->Name;
            adapter.Status = link->Status;
            adapter.IfType = link->IfType;
        }
    return adapters;
}

void AddAddresses(RtNetlinkSocket& socket, AdapterMap& adapters)
{
    for (const auto& message : socket.Dump(RTM_GETADDR, AF_UNSPEC))
        if (auto address = ParseAddressMessage(message))
            if (auto found = adapters.find(address->Index); found != adapters.end())
                found->second.UnicastAddresses.push_back(address->Address);
}

void AddGateways(RtNetlinkSocket& socket, AdapterMap& adapters)
{
    std::vector<DefaultRouteMessage> routes;
    for (const auto& message : socket.Dump(RTM_GETROUTE, AF_INET))
        if (auto route = ParseDefaultRouteMessage(message))
            routes.push_back(std::move(*route));
    // The preferred route (lowest metric) first; equal metrics keep the kernel's order.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
    // A route with several next hops gives a gateway to each hop's adapter; hops without a gateway
    // add nothing, and an adapter may collect several gateways, best first.
    for (const auto& route : routes)
        for (const auto& hop : route.NextHops)
            if (auto found = adapters.find(hop.Index); found != adapters.end() && hop.Gateway)
                found->second.GatewayAddresses.push_back(*hop.Gateway);
}

void AddNameServers(const ResolverFiles& files, AdapterMap& adapters)
{
    // Linux resolves names system-wide, so every adapter that is up uses the same servers.
    const auto servers = ReadNameServers(files);
    for (auto& [index, adapter] : adapters)
        if (adapter.Status == OperStatus::Up)
            adapter.DnsServerAddresses = servers;
}

} // namespace

std::vector<Adapter> EnumerateAdapters(const ResolverFiles& files)
{
    // One socket serves all three dumps, one after another.
    RtNetlinkSocket socket;
    AdapterMap adapters = Links(socket);
    AddAddresses(socket, adapters);
    AddGateways(socket, adapters);
    AddNameServers(files, adapters);
    // Moved out of the map in its order, so the result is sorted by index.
    std::vector<Adapter> list;
    list.reserve(adapters.size());
    for (auto& [index, adapter] : adapters)
        list.push_back(std::move(adapter));
    return list;
}

std::vector<Adapter> GetAdaptersAddresses()
{
    return EnumerateAdapters(ResolverFiles{});
}

} // namespace Quorvane::Platform
