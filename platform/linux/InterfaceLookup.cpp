/*
 * Answers an interface's index or hardware type by name, either by an ioctl on a socket opened on
 * first use and kept for later questions or, under a root, by reading a number from that
 * interface's files in sysfs.
 */
#include "platform/linux/InterfaceLookup.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/linux/ProcFile.h"

namespace Quorvane::Platform {

InterfaceLookup::InterfaceLookup(std::string root) : _root(std::move(root)) {}

std::optional<int> InterfaceLookup::IndexOf(const std::string& name)
{
    return _root.empty() ? AskKernel(name, SIOCGIFINDEX) : ReadNumber(name, "ifindex");
}

std::optional<int> InterfaceLookup::HardwareTypeOf(const std::string& name)
{
    return _root.empty() ? AskKernel(name, SIOCGIFHWADDR) : ReadNumber(name, "type");
}

std::optional<int> InterfaceLookup::ReadNumber(const std::string& name, const char* file) const
{
    const std::optional<std::string> text = ReadProcFile(_root + "/sys/class/net/" + name + "/" + file);
    if (!text)
        return std::nullopt;
    // The number must fill the trimmed text: "3\n" gives 3, "3x" gives nothing.
    std::string_view digits = Trim(*text);
    const std::optional<std::uint64_t> number = TakeNumber(digits);
    if (!number || !digits.empty())
        return std::nullopt;
    return static_cast<int>(*number);
}

// An ioctl on a socket of the namespace: a lookup in the kernel's name table, far cheaper than
// a file of /sys per interface and tick.
std::optional<int> InterfaceLookup::AskKernel(const std::string& name, unsigned long request)
{
    // ifr_name holds at most IFNAMSIZ bytes including the terminating null, so longer names cannot
    // be asked.
    if (name.size() >= IFNAMSIZ)
        return std::nullopt;
    // A socket that failed to open stays unset and is tried again at the next question.
    if (_socket.Get() < 0)
        _socket = UniqueFd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (_socket.Get() < 0)
        return std::nullopt;
    ifreq question{};
    std::memcpy(question.ifr_name, name.c_str(), name.size() + 1);
    if (::ioctl(_socket.Get(), request, &question) != 0)
        return std::nullopt;
    // SIOCGIFHWADDR reports the ARPHRD_* type in the address's family field.
    return request == SIOCGIFINDEX ? question.ifr_ifindex : question.ifr_hwaddr.sa_family;
}

} // namespace Quorvane::Platform
