#include "platform/linux/InterfaceByteCounts.h"

#include "platform/CounterError.h"
#include "platform/linux/NetDevFile.h"
#include "platform/linux/RtNetlinkMessages.h"

#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <exception>

namespace Quorvane::Platform {
namespace {

bool SameInterfaces(const std::unordered_map<int, std::uint64_t>& a, const std::unordered_map<int, std::uint64_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [index, bytes] : a)
        if (b.count(index) == 0)
            return false;
    return true;
}

} // namespace

InterfaceByteCounts::InterfaceByteCounts(std::string root, SteadyClock clock)
    : _root(std::move(root)), _clock(std::move(clock)), _lookup(_root)
{
}

InterfaceByteCounts::Count InterfaceByteCounts::Of(const std::string& name)
{
    Refresh();
    const std::optional<int> index = IndexOf(name);
    if (_root.empty()) {
        const auto found = index ? _byIndex.find(*index) : _byIndex.end();
        if (found != _byIndex.end())
            return Count{found->second, *_readAt, index};
    } else if (const auto found = _byName.find(name); found != _byName.end()) {
        return Count{found->second, *_readAt, index};
    }
    throw CounterError("no network interface \"" + name + "\"");
}

// The kernel's counts are keyed by index, so a count always belongs to one interface and a
// name's index is asked only when the interfaces may have changed: a new or vanished index in a
// reading, or a new listing (renames among existing interfaces). Counts keyed by name (the file)
// need the index at every reading to notice a name passing to another interface.
std::optional<int> InterfaceByteCounts::IndexOf(const std::string& name)
{
    if (!_root.empty())
        return _lookup.IndexOf(name);
    const auto known = _indexOf.find(name);
    if (known != _indexOf.end())
        return known->second;
    return _indexOf.emplace(name, _lookup.IndexOf(name)).first->second;
}

void InterfaceByteCounts::Refresh()
{
    const std::chrono::nanoseconds now = _clock();
    if (_readAt && now - *_readAt < Moment && now >= *_readAt)
        return;
    _readAt.reset();
    if (_root.empty())
        ReadKernel();
    else
        ReadNetDevFile();
    _readAt = now;
}

// One statistics dump: a small message per interface with its 64-bit counts, far cheaper to
// make and read than /proc/net/dev's text or a full link dump.
void InterfaceByteCounts::ReadKernel()
{
    std::unordered_map<int, std::uint64_t> previous = std::move(_byIndex);
    _byIndex.clear();
    try {
        if (!_socket)
            _socket = std::make_unique<RtNetlinkSocket>();
        if_stats_msg request{};
        request.family = AF_UNSPEC;
        request.filter_mask = IFLA_STATS_FILTER_BIT(IFLA_STATS_LINK_64);
        const auto messages =
            _socket->Dump(RTM_GETSTATS, std::string_view(reinterpret_cast<const char*>(&request), sizeof request));
        _byIndex.reserve(messages.size());
        for (const auto& message : messages)
            if (auto stats = ParseLinkStatsMessage(message))
                _byIndex[static_cast<int>(stats->Index)] = stats->Bytes;
    } catch (const std::exception& e) {
        _socket.reset();
        throw CounterError(std::string("cannot read the interface statistics: ") + e.what());
    }
    if (!SameInterfaces(previous, _byIndex))
        ForgetNames();
}

void InterfaceByteCounts::ReadNetDevFile()
{
    _byName.clear();
    for (auto& line : ReadNetDev(_root))
        _byName.emplace(std::move(line.Name), line.Bytes);
}

} // namespace Quorvane::Platform
