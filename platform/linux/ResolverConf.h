#pragma once
// The name servers of the system's resolver, from resolv.conf files.
#include <istream>
#include <string>
#include <vector>

#include "platform/AdapterAddresses.h"

namespace Quorvane::Platform {

struct ResolverFiles {
    std::string ResolvConf = "/etc/resolv.conf";
    // systemd-resolved's list of the real upstream servers, behind its local stub.
    std::string UpstreamResolvConf = "/run/systemd/resolve/resolv.conf";
};

// The valid "nameserver" entries in file order. A missing file gives none.
std::vector<IpAddress> ParseNameServers(std::istream& resolvConf);

// The servers the resolver uses: those of ResolvConf, or the upstream list when ResolvConf
// names only the local stub resolver and the upstream list is there.
std::vector<IpAddress> ReadNameServers(const ResolverFiles& files);

} // namespace Quorvane::Platform
