#pragma once
// What the kernel says of a network interface by its name: its index, which tells interfaces
// apart where a name passes from one to another (a rename, a delete and a re-create), and its
// hardware type.
#include <optional>
#include <string>

#include "platform/linux/UniqueFd.h"

namespace Quorvane::Platform {

class InterfaceLookup {
public:
    // root "": the interfaces of the calling thread's network namespace, asked of the kernel
    // directly; any other root: the files <root>/sys/class/net/<name>/ifindex and type.
    explicit InterfaceLookup(std::string root);
    InterfaceLookup(const InterfaceLookup&) = delete;
    InterfaceLookup& operator=(const InterfaceLookup&) = delete;

    // Nothing when there is no such interface or it cannot be asked now.
    std::optional<int> IndexOf(const std::string& name);
    // The ARPHRD_* type; nothing as for IndexOf.
    std::optional<int> HardwareTypeOf(const std::string& name);

private:
    std::optional<int> ReadNumber(const std::string& name, const char* file) const;
    std::optional<int> AskKernel(const std::string& name, unsigned long request);

    std::string _root;
    UniqueFd _socket; // opened on first use, kept: one ioctl per question
};

} // namespace Quorvane::Platform
