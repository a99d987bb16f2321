/*
 * Builds a NetworkInfo from injected sources. Only adapters that are up and not loopback
 * contribute. In adapter order, each such adapter adds its IPv4 unicast addresses, masks derived
 * from their on-link prefix lengths, IPv4 gateways and IPv4 DNS servers to working lists. Every
 * list is then de-duplicated, keeping the first occurrence. The host name, local time, uptime and
 * separators are read after the adapters, and the boot text is formatted from the last three.
 */
#include "sampling/NetworkSnapshot.h"

#include <unordered_set>
#include <utility>

#include "platform/HostName.h"
#include "platform/TickCount.h"
#include "sampling/BootTimeText.h"
#include "sampling/SubnetMask.h"

namespace Quorvane {
namespace {

// Raw lists in which the same entry may appear from several adapters, before Distinct.
struct WorkingLists {
    std::vector<std::string> Addresses;
    std::vector<std::string> Masks;
    std::vector<std::string> Gateways;
    std::vector<std::string> DnsServers;
};

bool TakesPart(const Platform::Adapter& adapter)
{
    return adapter.Status == Platform::OperStatus::Up && adapter.IfType != Platform::IfTypeSoftwareLoopback;
}

void AppendIpv4(const std::vector<Platform::IpAddress>& chain, std::vector<std::string>& list)
{
    for (const auto& address : chain)
        if (address.Family == Platform::AddressFamily::IPv4)
            list.push_back(address.Text);
}

void Collect(const Platform::Adapter& adapter, WorkingLists& lists)
{
    for (const auto& unicast : adapter.UnicastAddresses) {
        if (unicast.Address.Family != Platform::AddressFamily::IPv4)
            continue;
        lists.Addresses.push_back(unicast.Address.Text);
        // An address without a prefix length still counts, but it adds no mask, so IPs and Subnets
        // need not line up index by index.
        if (!unicast.OnLinkPrefixLength)
            continue;
        if (auto mask = SubnetMaskFromPrefixLength(*unicast.OnLinkPrefixLength))
            lists.Masks.push_back(std::move(*mask));
    }
    AppendIpv4(adapter.GatewayAddresses, lists.Gateways);
    AppendIpv4(adapter.DnsServerAddresses, lists.DnsServers);
}

// Keeps the first occurrence of each text, in order.
std::vector<std::string> Distinct(const std::vector<std::string>& texts)
{
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    for (const auto& text : texts)
        if (seen.insert(text).second)
            kept.push_back(text);
    return kept;
}

} // namespace

SnapshotSources DefaultSnapshotSources()
{
    // Each lambda calls the platform when the snapshot is taken, not when the sources are built.
    return SnapshotSources{
        [] { return Platform::GetAdaptersAddresses(); },
        [] { return Platform::GetHostName(); },
        [] { return Platform::GetTickCount64(); },
        [] { return Platform::GetLocalNow(); },
        [] { return Platform::GetUserDateTimeSeparators(); },
    };
}

NetworkInfo TakeNetworkSnapshot(const SnapshotSources& sources)
{
    WorkingLists lists;
    // An exception from EnumerateAdapters ends the snapshot before any other source is read.
    for (const auto& adapter : sources.EnumerateAdapters())
        if (TakesPart(adapter))
            Collect(adapter, lists);

    NetworkInfo info;
    info.Host = sources.HostName();
    info.IPs = Distinct(lists.Addresses);
    info.Subnets = Distinct(lists.Masks);
    info.Gateways = Distinct(lists.Gateways);
    info.DNSs = Distinct(lists.DnsServers);
    const auto now = sources.LocalNow();
    const auto sinceBoot = sources.MillisecondsSinceBoot();
    info.Boot = FormatBootTime(now, sinceBoot, sources.Separators());
    return info;
}

} // namespace Quorvane
