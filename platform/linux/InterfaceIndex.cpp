#include "platform/linux/InterfaceIndex.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/linux/ProcFile.h"

namespace Quorvane::Platform {

InterfaceIndexLookup::InterfaceIndexLookup(std::string root) : _root(std::move(root)) {}

std::optional<int> InterfaceIndexLookup::IndexOf(const std::string& name)
{
    if (_root.empty())
        return AskKernel(name);
    const std::optional<std::string> text = ReadProcFile(_root + "/sys/class/net/" + name + "/ifindex");
    if (!text)
        return std::nullopt;
    std::string_view digits = Trim(*text);
    const std::optional<std::uint64_t> index = TakeNumber(digits);
    if (!index || !digits.empty())
        return std::nullopt;
    return static_cast<int>(*index);
}

// SIOCGIFINDEX on a socket of the namespace: a lookup in the kernel's name table, far cheaper
// than a file of /sys per interface and tick.
std::optional<int> InterfaceIndexLookup::AskKernel(const std::string& name)
{
    if (name.size() >= IFNAMSIZ)
        return std::nullopt;
    if (_socket.Get() < 0)
        _socket = UniqueFd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (_socket.Get() < 0)
        return std::nullopt;
    ifreq request{};
    std::memcpy(request.ifr_name, name.c_str(), name.size() + 1);
    if (::ioctl(_socket.Get(), SIOCGIFINDEX, &request) != 0)
        return std::nullopt;
    return request.ifr_ifindex;
}

} // namespace Quorvane::Platform
