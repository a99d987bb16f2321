#pragma once
// A snapshot of the machine's network configuration as the window shows it. A new instance
// holds two empty texts and four empty lists of its own.
#include <string>
#include <vector>

namespace Quorvane {

class NetworkInfo {
public:
    std::string Host;                  // the host name
    std::vector<std::string> IPs;      // IPv4 unicast addresses of the active adapters
    std::vector<std::string> Subnets;  // their subnet masks, de-duplicated by themselves
    std::vector<std::string> Gateways; // IPv4 gateways of the active adapters
    std::vector<std::string> DNSs;     // IPv4 DNS servers of the active adapters
    std::string Boot;                  // boot time, "yyyy/MM/dd HH:mm" in the user's separators
};

} // namespace Quorvane
