#pragma once
// A route-netlink socket: dumps of the kernel's tables and, when bound to groups, its
// change messages. Errors throw std::system_error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/UniqueFd.h"

namespace Quorvane::Platform {

class RtNetlinkSocket {
public:
    // groups: the RTMGRP_* bits to receive change messages of; 0 for a socket that only dumps.
    explicit RtNetlinkSocket(std::uint32_t groups = 0);
    RtNetlinkSocket(const RtNetlinkSocket&) = delete;
    RtNetlinkSocket& operator=(const RtNetlinkSocket&) = delete;

    int Fd() const { return _fd.Get(); }

    // Asks for a receive buffer of this size; beyond the system's limit where allowed.
    void SetReceiveBuffer(int bytes);

    // Every message (header and payload, one string each) of a dump of the given request
    // type and family. A dump interrupted by a concurrent change is taken again.
    std::vector<std::string> Dump(std::uint16_t requestType, std::uint8_t family);
    // The same with the request's own fixed body (such as RTM_GETSTATS's if_stats_msg).
    std::vector<std::string> Dump(std::uint16_t requestType, std::string_view body);

    // One datagram of change messages, split into messages; a datagram that another socket
    // sent rather than the kernel gives none. Returns false on ENOBUFS: the kernel dropped
    // messages, so the reader's picture is stale.
    bool Receive(std::vector<std::string>& messages);

private:
    std::vector<std::string> DumpOnce(std::uint16_t requestType, std::string_view body, bool& interrupted);

    UniqueFd _fd;
    std::uint32_t _sequence = 0;
    std::vector<char> _buffer;
};

} // namespace Quorvane::Platform
