/*
 * Collects DNS server addresses, in canonical text, from the nameserver lines of resolv.conf text.
 * When the main file names only the stub resolver, the upstream file's list is used instead,
 * provided it has any servers. A file that cannot be read gives an empty list and a warning,
 * through the callback or else on stderr. A system_error for a missing file is silent.
 */
#include "platform/linux/ResolverConf.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>
#include <system_error>

#include "platform/FileSystem.h"

namespace Quorvane::Platform {
namespace {

constexpr const char* StubResolver = "127.0.0.53";

// The canonical text of an address, or nothing for text that is not one. IPv6 entries may
// carry a "%zone" suffix, which is not part of the address.
std::optional<IpAddress> Canonical(const std::string& entry)
{
    unsigned char bytes[16];
    char text[INET6_ADDRSTRLEN] = {};
    // IPv4 is tried first, on the whole entry. inet_ntop rewrites the address in canonical form,
    // so equal addresses compare equal as text, as in the comparison with StubResolver.
    if (::inet_pton(AF_INET, entry.c_str(), bytes) == 1 && ::inet_ntop(AF_INET, bytes, text, sizeof text))
        return IpAddress{AddressFamily::IPv4, text};
    // The zone is cut only for the IPv6 attempt; with no '%', find gives npos and the whole entry
    // is kept.
    const std::string address = entry.substr(0, entry.find('%'));
    if (::inet_pton(AF_INET6, address.c_str(), bytes) == 1 && ::inet_ntop(AF_INET6, bytes, text, sizeof text))
        return IpAddress{AddressFamily::IPv6, text};
    return std::nullopt;
}

void Warn(const ResolverWarning& warn, const std::string& message)
{
    if (warn)
        warn(message);
    else
        std::fprintf(stderr, "[warning] Quorvane: %s\n", message.c_str());
}

std::vector<IpAddress> ReadFile(const std::string& path, const ResolverWarning& warn)
{
    try {
        std::istringstream text(ReadAllBytes(path));
        return ParseNameServers(text);
    } catch (const std::system_error& e) {
        if (e.code() != std::errc::no_such_file_or_directory)
            Warn(warn, std::string("no DNS servers read: ") + e.what());
    } catch (const std::exception& e) {
        Warn(warn, std::string("no DNS servers read from ") + path + ": " + e.what());
    }
    return {};
}

} // namespace

std::vector<IpAddress> ParseNameServers(std::istream& resolvConf)
{
    std::vector<IpAddress> servers;
    std::string line;
    while (std::getline(resolvConf, line)) {
        // Text from the first # or ; onward is dropped. A line needs a keyword and one more word,
        // and further words are ignored. Entries that are not addresses are dropped without a
        // warning.
        std::istringstream words(line.substr(0, line.find_first_of("#;")));
        std::string keyword, entry;
        if (words >> keyword >> entry && keyword == "nameserver")
            if (auto address = Canonical(entry))
                servers.push_back(std::move(*address));
    }
    return servers;
}

std::vector<IpAddress> ReadNameServers(const ResolverFiles& files, const ResolverWarning& warn)
{
    auto servers = ReadFile(files.ResolvConf, warn);
    // An empty list does not count as only stub, so an empty or unreadable main file is returned
    // as it is, without reading the upstream file.
    const bool onlyStub = !servers.empty() && std::all_of(servers.begin(), servers.end(), [](const IpAddress& server) {
        return server.Text == StubResolver;
    });
    if (onlyStub)
        if (auto upstream = ReadFile(files.UpstreamResolvConf, warn); !upstream.empty())
            return upstream;
    return servers;
}

} // namespace Quorvane::Platform
