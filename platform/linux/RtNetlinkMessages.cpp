/*
 * Decodes single route-netlink messages, each given as one string holding header and payload, into
 * the plain structs of the header file. Every parser checks the header with Header and the fixed
 * body with ReadBody, then walks the trailing attributes with ForEachAttribute and keeps only the
 * types it knows. Small helpers turn attribute values into IpAddress text or 32-bit numbers and
 * reject short payloads. Any failed check gives std::nullopt rather than an error, so a truncated
 * or foreign message yields nothing instead of a read past the string.
 */
#include "platform/linux/RtNetlinkMessages.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/rtnetlink.h>

#include <cstring>

namespace Quorvane::Platform {
namespace {

// The kernel's operational states (RFC 2863). They live in <linux/if.h>, which clashes with
// <net/if.h>.
enum KernelOperState : std::uint8_t {
    IF_OPER_UNKNOWN = 0,
    IF_OPER_NOTPRESENT = 1,
    IF_OPER_DOWN = 2,
    IF_OPER_LOWERLAYERDOWN = 3,
    IF_OPER_TESTING = 4,
    IF_OPER_DORMANT = 5,
    IF_OPER_UP = 6,
};

// Null when the string cannot hold a header, or when the header claims more bytes than the string
// has; a claim below the header size is left to ReadBody, whose minimum is larger.
const nlmsghdr* Header(const std::string& message)
{
    if (message.size() < sizeof(nlmsghdr))
        return nullptr;
    const auto* header = reinterpret_cast<const nlmsghdr*>(message.data());
    return header->nlmsg_len <= message.size() ? header : nullptr;
}

// The fixed body of a message; false when the message is too short for it.
template <typename Body>
bool ReadBody(const nlmsghdr* header, const Body*& body)
{
    // NLMSG_LENGTH adds the aligned header, so a 16-byte ifinfomsg needs an nlmsg_len of at least
    // 32.
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(Body)))
        return false;
    body = static_cast<const Body*>(NLMSG_DATA(header));
    return true;
}

template <typename Visit>
void ForEachAttribute(const rtattr* attribute, int length, Visit visit)
{
    // RTA_OK ends the walk at the first attribute whose length is below an attribute header or
    // runs past what is left, so a truncated tail is dropped unread.
    for (; RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        visit(attribute);
}

std::optional<IpAddress> AddressFrom(const rtattr* attribute, int family)
{
    char text[INET6_ADDRSTRLEN] = {};
    // 4 bytes for IPv4 and 16 for IPv6. Any other family, a shorter payload or a failed conversion
    // gives nothing, and INET6_ADDRSTRLEN fits the text of either family.
    const std::size_t size = family == AF_INET ? 4 : family == AF_INET6 ? 16 : 0;
    if (size == 0 || RTA_PAYLOAD(attribute) < size || !::inet_ntop(family, RTA_DATA(attribute), text, sizeof text))
        return std::nullopt;
    return IpAddress{family == AF_INET ? AddressFamily::IPv4 : AddressFamily::IPv6, text};
}

std::uint32_t U32(const rtattr* attribute)
{
    std::uint32_t value = 0;
    if (RTA_PAYLOAD(attribute) >= sizeof value)
        std::memcpy(&value, RTA_DATA(attribute), sizeof value);
    return value;
}

std::vector<NextHop> MultipathHops(const rtattr* attribute)
{
    std::vector<NextHop> hops;
    auto* hop = static_cast<const rtnexthop*>(RTA_DATA(attribute));
    // Each rtnexthop is a fixed header followed by its own nested attributes. The loop stops at a
    // hop whose length is shorter than that header or longer than the bytes left.
    int remaining = static_cast<int>(RTA_PAYLOAD(attribute));
    while (remaining >= static_cast<int>(sizeof(rtnexthop)) && hop->rtnh_len >= sizeof(rtnexthop) &&
           hop->rtnh_len <= remaining) {
        NextHop next{static_cast<std::uint32_t>(hop->rtnh_ifindex), std::nullopt};
        // The nested attributes start after the hop header, so their length is rtnh_len less
        // RTNH_LENGTH(0). Only the gateway is read, as IPv4, because only IPv4 routes reach this
        // point.
        ForEachAttribute(RTNH_DATA(hop), hop->rtnh_len - static_cast<int>(RTNH_LENGTH(0)), [&](const rtattr* nested) {
            if (nested->rta_type == RTA_GATEWAY)
                next.Gateway = AddressFrom(nested, AF_INET);
        });
        hops.push_back(std::move(next));
        // The step uses the aligned length: a 16-byte hop (8-byte header plus an 8-byte gateway
        // attribute) moves on by 16. If alignment overshoots, remaining turns negative and the
        // loop ends.
        remaining -= RTNH_ALIGN(hop->rtnh_len);
        hop = RTNH_NEXT(hop);
    }
    return hops;
}

} // namespace

OperStatus OperStatusFromKernel(std::uint8_t operState, std::uint32_t flags)
{
    switch (operState) {
    case IF_OPER_UP: return OperStatus::Up;
    case IF_OPER_DOWN: return OperStatus::Down;
    case IF_OPER_LOWERLAYERDOWN: return OperStatus::LowerLayerDown;
    case IF_OPER_TESTING: return OperStatus::Testing;
    case IF_OPER_DORMANT: return OperStatus::Dormant;
    case IF_OPER_NOTPRESENT: return OperStatus::NotPresent;
    // Reached for IF_OPER_UNKNOWN and for any value beyond the known states. Up and running counts
    // as Up, up alone as Unknown, and anything else as Down.
    default:
        // Drivers that do not report a state (loopback among them) leave it unknown.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING))
            return OperStatus::Up;
        return (flags & IFF_UP) ? OperStatus::Unknown : OperStatus::Down;
    }
}

std::uint32_t IfTypeFromArpHardware(std::uint16_t hardwareType)
{
    switch (hardwareType) {
    case ARPHRD_LOOPBACK: return IfTypeSoftwareLoopback;
    case ARPHRD_ETHER: return IfTypeEthernet;
    case ARPHRD_NONE:
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_SIT:
    case ARPHRD_IPGRE: return IfTypeTunnel;
    default: return IfTypeOther;
    }
}

std::optional<LinkMessage> ParseLinkMessage(const std::string& message)
{
    const nlmsghdr* header = Header(message);
    const ifinfomsg* body = nullptr;
    if (!header || (header->nlmsg_type != RTM_NEWLINK && header->nlmsg_type != RTM_DELLINK) || !ReadBody(header, body))
        return std::nullopt;
    LinkMessage link;
    link.Deleted = header->nlmsg_type == RTM_DELLINK;
    link.Index = static_cast<std::uint32_t>(body->ifi_index);
    link.IfType = IfTypeFromArpHardware(body->ifi_type);
    std::uint8_t operState = IF_OPER_UNKNOWN;
    // IFLA_PAYLOAD is the bytes after the header and the ifinfomsg. The name is cut at its first
    // NUL or at the payload end, so a name without a terminator cannot read past its attribute.
    ForEachAttribute(IFLA_RTA(body), static_cast<int>(IFLA_PAYLOAD(header)), [&](const rtattr* attribute) {
        if (attribute->rta_type == IFLA_IFNAME)
            link.Name.assign(static_cast<const char*>(RTA_DATA(attribute)),
                             ::strnlen(static_cast<const char*>(RTA_DATA(attribute)), RTA_PAYLOAD(attribute)));
        else if (attribute->rta_type == IFLA_OPERSTATE && RTA_PAYLOAD(attribute) >= 1)
            operState = *static_cast<const std::uint8_t*>(RTA_DATA(attribute));
    });
    link.Status = OperStatusFromKernel(operState, body->ifi_flags);
    return link;
}

std::optional<AddressMessage> ParseAddressMessage(const std::string& message)
{
    const nlmsghdr* header = Header(message);
    const ifaddrmsg* body = nullptr;
    if (!header || (header->nlmsg_type != RTM_NEWADDR && header->nlmsg_type != RTM_DELADDR) || !ReadBody(header, body))
        return std::nullopt;
    // IFA_LOCAL is the interface's own address; IFA_ADDRESS is the peer on point-to-point links
    // and the only one given for IPv6.
    std::optional<IpAddress> local, address;
    ForEachAttribute(IFA_RTA(body), static_cast<int>(IFA_PAYLOAD(header)), [&](const rtattr* attribute) {
        if (attribute->rta_type == IFA_LOCAL)
            local = AddressFrom(attribute, body->ifa_family);
        else if (attribute->rta_type == IFA_ADDRESS)
            address = AddressFrom(attribute, body->ifa_family);
    });
    // A message with neither attribute, or with a family AddressFrom does not know, has no usable
    // address.
    if (!local && !address)
        return std::nullopt;
    AddressMessage result;
    result.Deleted = header->nlmsg_type == RTM_DELADDR;
    result.Index = body->ifa_index;
    // The local address wins where both are given, so a point-to-point link reports its own side
    // and not the peer's.
    result.Address.Address = local ? *local : *address;
    result.Address.OnLinkPrefixLength = body->ifa_prefixlen;
    return result;
}

std::optional<DefaultRouteMessage> ParseDefaultRouteMessage(const std::string& message)
{
    const nlmsghdr* header = Header(message);
    const rtmsg* body = nullptr;
    if (!header || (header->nlmsg_type != RTM_NEWROUTE && header->nlmsg_type != RTM_DELROUTE) ||
        !ReadBody(header, body))
        return std::nullopt;
    // Only IPv4 unicast routes with a zero-length destination, that is default routes, pass.
    if (body->rtm_family != AF_INET || body->rtm_dst_len != 0 || body->rtm_type != RTN_UNICAST)
        return std::nullopt;
    // rtm_table holds only eight bits. An RTA_TABLE attribute replaces it when present, so a table
    // numbered above 255 is still seen and then rejected.
    std::uint32_t table = body->rtm_table;
    DefaultRouteMessage route;
    route.Deleted = header->nlmsg_type == RTM_DELROUTE;
    NextHop single;
    bool multipath = false;
    ForEachAttribute(RTM_RTA(body), static_cast<int>(RTM_PAYLOAD(header)), [&](const rtattr* attribute) {
        switch (attribute->rta_type) {
        case RTA_TABLE: table = U32(attribute); break;
        case RTA_PRIORITY: route.Priority = U32(attribute); break;
        case RTA_OIF: single.Index = U32(attribute); break;
        case RTA_GATEWAY: single.Gateway = AddressFrom(attribute, AF_INET); break;
        case RTA_MULTIPATH:
            route.NextHops = MultipathHops(attribute);
            multipath = true;
            break;
        default: break;
        }
    });
    if (table != RT_TABLE_MAIN)
        return std::nullopt;
    // Without RTA_MULTIPATH, the single hop is added even when no RTA_OIF came, which leaves index
    // 0. With it, any RTA_OIF or RTA_GATEWAY seen is dropped.
    if (!multipath)
        route.NextHops.push_back(std::move(single));
    return route;
}

std::optional<LinkStatsMessage> ParseLinkStatsMessage(const std::string& message)
{
    const nlmsghdr* header = Header(message);
    const if_stats_msg* body = nullptr;
    if (!header || header->nlmsg_type != RTM_NEWSTATS || !ReadBody(header, body))
        return std::nullopt;
    std::optional<LinkStatsMessage> stats;
    // The attributes follow the if_stats_msg padded to netlink alignment. ReadBody has made sure
    // nlmsg_len covers that body, so the length below is never negative.
    const auto* first =
        reinterpret_cast<const rtattr*>(reinterpret_cast<const char*>(body) + NLMSG_ALIGN(sizeof *body));
    const int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *body));
    ForEachAttribute(first, length, [&](const rtattr* attribute) {
        rtnl_link_stats64 counts{};
        // Only a complete 64-bit link statistics attribute counts. With several, the last one
        // wins; with none, the result stays empty.
        if (attribute->rta_type != IFLA_STATS_LINK_64 || RTA_PAYLOAD(attribute) < sizeof counts)
            return;
        std::memcpy(&counts, RTA_DATA(attribute), sizeof counts);
        stats = LinkStatsMessage{body->ifindex, counts.rx_bytes + counts.tx_bytes};
    });
    return stats;
}

} // namespace Quorvane::Platform
