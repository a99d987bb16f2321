#pragma once
// The name servers of the system's resolver, from resolv.conf files.
#include <functional>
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
// names only the local stub resolver and the upstream list is there. Each file is read as the
// position file is: the open never waits, and only a regular file within the read limit counts.
// A file that is there but fails so gives no servers and one warning; a missing one gives none.
// The warning goes to `warn`, or to stderr when it is empty.
using ResolverWarning = std::function<void(const std::string&)>;
std::vector<IpAddress> ReadNameServers(const ResolverFiles& files, const ResolverWarning& warn = {});

} // namespace Quorvane::Platform
