#pragma once
// The kernel's index of a network interface by its name. An index tells interfaces apart
// where a name passes from one to another (a rename, a delete and a re-create).
#include <optional>
#include <string>

#include "platform/linux/UniqueFd.h"

namespace Quorvane::Platform {

class InterfaceIndexLookup {
public:
    // root "": the interfaces of the calling thread's network namespace, asked of the kernel
    // directly; any other root: the files <root>/sys/class/net/<name>/ifindex.
    explicit InterfaceIndexLookup(std::string root);
    InterfaceIndexLookup(const InterfaceIndexLookup&) = delete;
    InterfaceIndexLookup& operator=(const InterfaceIndexLookup&) = delete;

    // Nothing when there is no such interface or it cannot be asked now.
    std::optional<int> IndexOf(const std::string& name);

private:
    std::optional<int> AskKernel(const std::string& name);

    std::string _root;
    UniqueFd _socket; // opened on first use, kept: one ioctl per question
};

} // namespace Quorvane::Platform
