/*
 * Linux-only tests for adapter enumeration and for reading resolver name servers. The first test
 * builds a scratch network namespace with loopback, two veth pairs, addresses and default routes
 * in several tables. It runs EnumerateAdapters inside that namespace and checks adapter order,
 * type, status, IPv4 addresses with prefixes, gateways and DNS servers. A parameterised suite
 * writes resolv.conf and upstream texts to temporary files and checks which servers
 * ReadNameServers returns. This covers comments, malformed entries and the case where a lone local
 * stub address leads to the upstream file. Family and address text are joined into one string so
 * the expected lists stay short.
 */
#if defined(__linux__)
#include <net/if.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/linux/LinuxAdapterEnumeration.h"
#include "tests/platform/ScratchNetns.h"

namespace Quorvane::Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Prefixes each address with "4:" or "6:" so that family and text are compared as one string.
std::vector<std::string> Texts(const std::vector<IpAddress>& addresses)
{
    std::vector<std::string> texts;
    texts.reserve(addresses.size());
    for (const auto& address : addresses)
        texts.push_back((address.Family == AddressFamily::IPv4 ? "4:" : "6:") + address.Text);
    return texts;
}

// Gives "address/prefix" for the adapter's IPv4 unicast addresses only. A missing prefix shows as
// 255, which no IPv4 prefix can be.
std::vector<std::string> Ipv4Unicast(const Adapter& adapter)
{
    std::vector<std::string> texts;
    for (const auto& unicast : adapter.UnicastAddresses)
        if (unicast.Address.Family == AddressFamily::IPv4)
            texts.push_back(unicast.Address.Text + "/" + std::to_string(unicast.OnLinkPrefixLength.value_or(255)));
    return texts;
}

// mkstemp replaces the XXXXXX in the writable array with a unique name and creates the file. The
// descriptor is closed at once, the file is rewritten through ofstream, and the destructor removes
// it.
struct TempFile {
    explicit TempFile(const std::string& content)
    {
        char name[] = "/tmp/qv-resolv-XXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        Path = name;
        std::ofstream(Path) << content;
    }
    ~TempFile() { std::remove(Path.c_str()); }
    std::string Path;
};

TEST(AdapterEnumerationTest, ReportsNamespaceAdaptersInIndexOrderWithStatusAddressesGatewaysAndDns)
{
    Testing::ScratchNetns ns;
    // Skips with the namespace helper's reason when a namespace cannot be made here.
    if (!ns.Available())
        GTEST_SKIP() << ns.SkipReason();
    ASSERT_TRUE(ns.Ip("link set lo up"));
    // Two veth pairs: up0 and up1 are brought up below, while dn0 and dn1 never are, so dn0 must
    // report Down.
    ASSERT_TRUE(ns.Ip("link add up0 type veth peer name up1"));
    ASSERT_TRUE(ns.Ip("link add dn0 type veth peer name dn1"));
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.10/24 dev up0"));
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.200/24 dev up0"));
    ASSERT_TRUE(ns.Ip("addr add 198.51.100.20/25 dev up1"));
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.99/24 dev dn0"));
    ASSERT_TRUE(ns.Ip("link set up0 up"));
    ASSERT_TRUE(ns.Ip("link set up1 up"));
    // Three main-table default routes: one single hop on each device, plus a multipath route with
    // one hop per device. Each device should therefore list two gateways.
    ASSERT_TRUE(ns.Ip("route add default via 192.0.2.1 dev up0 metric 20"));
    ASSERT_TRUE(ns.Ip("route add default via 198.51.100.1 dev up1 metric 10"));
    ASSERT_TRUE(ns.Ip("route add default metric 30 nexthop via 192.0.2.2 dev up0 nexthop via 198.51.100.2 dev up1"));
    // A default route of another table is not a gateway of the main table.
    ASSERT_TRUE(ns.Ip("route add default via 192.0.2.3 dev up0 table 100"));
    // Waits for the kernel to report both ends up, so the status read inside is settled.
    ASSERT_TRUE(ns.WaitOperUp("up0") && ns.WaitOperUp("up1"));
    const TempFile resolv("# comment\nnameserver 192.0.2.53\nnameserver 2001:db8::53\nnameserver 198.51.100.53\n");

    // The upstream path does not exist, so only the temporary resolv file supplies DNS servers.
    const auto adapters = ns.RunInside([&] { return EnumerateAdapters(ResolverFiles{resolv.Path, "/nonexistent"}); });

    // Five adapters: lo plus the four veth ends.
    ASSERT_EQ(adapters.size(), 5u);
    EXPECT_TRUE(std::is_sorted(adapters.begin(), adapters.end(), [](auto& a, auto& b) { return a.Index < b.Index; }));
    auto byName = [&](const std::string& name) -> const Adapter& {
        return *std::find_if(adapters.begin(), adapters.end(), [&](auto& adapter) { return adapter.Name == name; });
    };
    const Adapter& lo = byName("lo");
    EXPECT_EQ(lo.IfType, IfTypeSoftwareLoopback);
    EXPECT_EQ(lo.Status, OperStatus::Up); // the kernel leaves loopback's state unknown
    EXPECT_THAT(Ipv4Unicast(lo), ElementsAre("127.0.0.1/8"));

    const Adapter& up0 = byName("up0");
    EXPECT_EQ(up0.IfType, IfTypeEthernet);
    EXPECT_EQ(up0.Status, OperStatus::Up);
    EXPECT_THAT(Ipv4Unicast(up0), ElementsAre("192.0.2.10/24", "192.0.2.200/24"));
    EXPECT_THAT(Texts(up0.GatewayAddresses), ElementsAre("4:192.0.2.1", "4:192.0.2.2"));
    // The servers come back in file order with both families mixed, and the "#" line yields
    // nothing. dn0 gets none of them (checked below).
    EXPECT_THAT(Texts(up0.DnsServerAddresses), ElementsAre("4:192.0.2.53", "6:2001:db8::53", "4:198.51.100.53"));

    const Adapter& up1 = byName("up1");
    EXPECT_THAT(Ipv4Unicast(up1), ElementsAre("198.51.100.20/25"));
    EXPECT_THAT(Texts(up1.GatewayAddresses), ElementsAre("4:198.51.100.1", "4:198.51.100.2"));

    const Adapter& dn0 = byName("dn0");
    EXPECT_EQ(dn0.Status, OperStatus::Down);
    EXPECT_THAT(Ipv4Unicast(dn0), ElementsAre("192.0.2.99/24"));
    EXPECT_THAT(dn0.DnsServerAddresses, IsEmpty());
}

struct ResolverCase {
    const char* Name;
    const char* ResolvConf; // nullptr: no file
    const char* Upstream;   // nullptr: no file
    std::vector<std::string> Expected;
};

class ResolverConfTest : public ::testing::TestWithParam<ResolverCase> {};

TEST_P(ResolverConfTest, ReadsTheServersTheResolverUses)
{
    const ResolverCase& c = GetParam();
    // A temporary file is made even for cases without one; those cases pass a path that does not
    // exist instead.
    const TempFile resolv(c.ResolvConf ? c.ResolvConf : "");
    const TempFile upstream(c.Upstream ? c.Upstream : "");
    const ResolverFiles files{c.ResolvConf ? resolv.Path : "/nonexistent/resolv.conf",
                              c.Upstream ? upstream.Path : "/nonexistent/upstream.conf"};
    EXPECT_EQ(Texts(ReadNameServers(files)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolverConfTest,
    ::testing::Values(ResolverCase{"Plain",
                                   "search example\nnameserver 192.0.2.53\noptions ndots:2\nnameserver 198.51.100.53\n",
                                   nullptr,
                                   {"4:192.0.2.53", "4:198.51.100.53"}},
                      ResolverCase{
                          "CommentsAndJunk",
                          "# nameserver 192.0.2.1\n; nameserver 192.0.2.2\nnameserver 192.0.2.300\nnameserver\n"
                          "  nameserver   192.0.2.4  # trailing\nnameserver 192.0.2.05\nnameserver fe80::1%eth0\n",
                          nullptr,
                          {"4:192.0.2.4", "6:fe80::1"}},
                      ResolverCase{"StubLeadsToUpstream",
                                   "nameserver 127.0.0.53\noptions edns0\n",
                                   "nameserver 198.51.100.53\nnameserver 192.0.2.53\n",
                                   {"4:198.51.100.53", "4:192.0.2.53"}},
                      ResolverCase{"StubWithoutUpstreamStays", "nameserver 127.0.0.53\n", nullptr, {"4:127.0.0.53"}},
                      ResolverCase{"StubBesideOthersStays",
                                   "nameserver 127.0.0.53\nnameserver 192.0.2.53\n",
                                   "nameserver 198.51.100.53\n",
                                   {"4:127.0.0.53", "4:192.0.2.53"}},
                      ResolverCase{"NoFile", nullptr, "nameserver 198.51.100.53\n", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Quorvane::Platform
#endif
