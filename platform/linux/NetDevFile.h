#pragma once
// The interface lines of <root>/proc/net/dev.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane::Platform {

struct NetDevLine {
    std::string Name;
    std::uint64_t Bytes = 0; // received plus sent
};

// Every interface's line in the kernel's order. Throws CounterError when the file cannot be read.
std::vector<NetDevLine> ReadNetDev(const std::string& root);

} // namespace Quorvane::Platform
