#pragma once
// Route-netlink link and address messages as the kernel writes them, for tests that feed them
// to a reader or send them from a socket of their own.
#include <arpa/inet.h>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace QuorvaneTest {

inline void AppendAttribute(std::string& message, unsigned short type, const void* data, std::size_t size)
{
    rtattr attribute{};
    attribute.rta_type = type;
    attribute.rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
    std::string bytes(RTA_SPACE(size), '\0');
    std::memcpy(bytes.data(), &attribute, sizeof attribute);
    std::memcpy(bytes.data() + RTA_LENGTH(0), data, size);
    message += bytes;
}

inline void SetLength(std::string& message)
{
    reinterpret_cast<nlmsghdr*>(message.data())->nlmsg_len = static_cast<std::uint32_t>(message.size());
}

template <typename Body>
std::string Start(unsigned short type, const Body& body)
{
    nlmsghdr header{};
    header.nlmsg_type = type;
    std::string message(NLMSG_SPACE(sizeof body), '\0');
    std::memcpy(message.data(), &header, sizeof header);
    std::memcpy(message.data() + NLMSG_HDRLEN, &body, sizeof body);
    return message;
}

// An Ethernet interface that is up (RTM_NEWLINK) or gone (RTM_DELLINK).
inline std::string LinkMessage(unsigned short type, int index, const std::string& name)
{
    ifinfomsg body{};
    body.ifi_family = AF_UNSPEC;
    body.ifi_type = ARPHRD_ETHER;
    body.ifi_index = index;
    body.ifi_flags = 0x1 | 0x40; // IFF_UP | IFF_RUNNING
    std::string message = Start(type, body);
    AppendAttribute(message, IFLA_IFNAME, name.c_str(), name.size() + 1);
    const std::uint8_t up = 6; // IF_OPER_UP
    AppendAttribute(message, IFLA_OPERSTATE, &up, sizeof up);
    SetLength(message);
    return message;
}

// An IPv4 address of an interface (RTM_NEWADDR or RTM_DELADDR).
inline std::string AddressMessage(unsigned short type, int index, std::uint32_t hostOrderAddress, int prefixLength)
{
    ifaddrmsg body{};
    body.ifa_family = AF_INET;
    body.ifa_prefixlen = static_cast<unsigned char>(prefixLength);
    body.ifa_index = static_cast<unsigned>(index);
    std::string message = Start(type, body);
    const std::uint32_t address = htonl(hostOrderAddress);
    AppendAttribute(message, IFA_LOCAL, &address, sizeof address);
    SetLength(message);
    return message;
}

} // namespace QuorvaneTest
