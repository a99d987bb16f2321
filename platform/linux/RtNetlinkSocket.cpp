/*
 * Talks to the kernel's route-netlink family over one bound socket. Dump sends a request with a
 * fresh sequence number, and DumpOnce collects the replies carrying that number until NLMSG_DONE;
 * the whole dump is taken again while the kernel marks it interrupted. Receive reads one datagram
 * into the socket's 64 KiB buffer, and Split cuts it into whole messages. Both paths share
 * _sequence and _buffer, so calls on one socket must not overlap.
 */
#include "platform/linux/RtNetlinkSocket.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/linux/ErrnoError.h"

namespace Quorvane::Platform {
namespace {

// recvfrom cuts a longer datagram, and Split then keeps only the messages that fit whole.
constexpr std::size_t BufferSize = std::size_t{64} * 1024;
// After this many interrupted dumps in a row, Dump gives up with EAGAIN.
constexpr int MaxDumpAttempts = 20;

// Splits a datagram into its messages; stops at a malformed length.
void Split(const char* data, std::size_t length, std::vector<std::string>& messages)
{
    auto* header = reinterpret_cast<const nlmsghdr*>(data);
    int remaining = static_cast<int>(length);
    // NLMSG_OK needs a full header and an nlmsg_len that fits the bytes left. Each message is
    // copied at its own length, without alignment padding.
    for (; NLMSG_OK(header, remaining); header = NLMSG_NEXT(header, remaining))
        messages.emplace_back(reinterpret_cast<const char*>(header), header->nlmsg_len);
}

} // namespace

RtNetlinkSocket::RtNetlinkSocket(std::uint32_t groups) : _buffer(BufferSize)
{
    _fd = UniqueFd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (_fd.Get() < 0)
        ThrowErrno("netlink socket");
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // nl_pid stays 0, so the kernel picks the port; groups of 0 join no multicast group.
    local.nl_groups = groups;
    // A failed bind closes the socket as the constructor is left.
    if (::bind(_fd.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        ThrowErrno("netlink bind");
}

void RtNetlinkSocket::SetReceiveBuffer(int bytes)
{
    // SO_RCVBUFFORCE passes rmem_max but needs CAP_NET_ADMIN; without it take what is allowed.
    if (::setsockopt(_fd.Get(), SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        ::setsockopt(_fd.Get(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

std::vector<std::string> RtNetlinkSocket::Dump(std::uint16_t requestType, std::uint8_t family)
{
    rtgenmsg body{};
    body.rtgen_family = family;
    // rtgenmsg is a single family byte, so the request body is one byte long.
    return Dump(requestType, std::string_view(reinterpret_cast<const char*>(&body), sizeof body));
}

std::vector<std::string> RtNetlinkSocket::Dump(std::uint16_t requestType, std::string_view body)
{
    for (int attempt = 0; attempt < MaxDumpAttempts; ++attempt) {
        bool interrupted = false;
        auto messages = DumpOnce(requestType, body, interrupted);
        // Each attempt sends with a new sequence number, so late replies from an abandoned attempt
        // are skipped by DumpOnce's sequence check.
        if (!interrupted)
            return messages;
    }
    throw std::system_error(EAGAIN, std::generic_category(), "netlink dump kept being interrupted");
}

std::vector<std::string> RtNetlinkSocket::DumpOnce(std::uint16_t requestType, std::string_view body, bool& interrupted)
{
    nlmsghdr requestHeader{};
    // Header plus body: a one-byte rtgenmsg gives 17.
    requestHeader.nlmsg_len = static_cast<std::uint32_t>(NLMSG_LENGTH(body.size()));
    requestHeader.nlmsg_type = requestType;
    requestHeader.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    requestHeader.nlmsg_seq = ++_sequence;
    std::string request(requestHeader.nlmsg_len, '\0');
    std::memcpy(request.data(), &requestHeader, sizeof requestHeader);
    std::memcpy(request.data() + NLMSG_HDRLEN, body.data(), body.size());
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(_fd.Get(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof kernel) < 0)
        ThrowErrno("netlink dump request");

    std::vector<std::string> messages;
    for (;;) {
        std::vector<std::string> datagram;
        // ENOBUFS during a dump means replies were lost, so the dump is incomplete and this
        // throws.
        if (!Receive(datagram))
            throw std::system_error(ENOBUFS, std::generic_category(), "netlink dump");
        for (auto& message : datagram) {
            const auto* header = reinterpret_cast<const nlmsghdr*>(message.data());
            if (header->nlmsg_seq != _sequence)
                continue; // an answer to an earlier request
            // The flag is only noted. Reading goes on to NLMSG_DONE so that the rest of this dump
            // does not stay on the socket.
            if (header->nlmsg_flags & NLM_F_DUMP_INTR)
                interrupted = true;
            if (header->nlmsg_type == NLMSG_DONE)
                return messages;
            if (header->nlmsg_type == NLMSG_ERROR) {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(header));
                // An error of 0 is an acknowledgement, and a message too short to hold nlmsgerr is
                // skipped. Otherwise the kernel's negative errno becomes the exception's code.
                if (message.size() < NLMSG_LENGTH(sizeof(nlmsgerr)) || error->error == 0)
                    continue;
                throw std::system_error(-error->error, std::generic_category(), "netlink dump");
            }
            messages.push_back(std::move(message));
        }
    }
}

bool RtNetlinkSocket::Receive(std::vector<std::string>& messages)
{
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t length =
            ::recvfrom(_fd.Get(), _buffer.data(), _buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
        if (length >= 0) {
            // Any process of the namespace may send to this socket; only the kernel (port 0)
            // speaks for the system, so anything else is dropped unread.
            if (senderSize >= sizeof sender && sender.nl_family == AF_NETLINK && sender.nl_pid == 0)
                Split(_buffer.data(), static_cast<std::size_t>(length), messages);
            return true;
        }
        // A signal interrupted the read, so it is tried again; any error other than ENOBUFS
        // throws.
        if (errno == EINTR)
            continue;
        if (errno == ENOBUFS)
            return false;
        ThrowErrno("netlink receive");
    }
}

} // namespace Quorvane::Platform
