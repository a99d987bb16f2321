/*
 * Builds a scratch network namespace with two veth ends that are up and one that is down, each
 * with IPv4 addresses, and gives the two up ends competing default routes. It points the resolver
 * at a temporary file and checks that a real snapshot lists exactly the up adapters' addresses,
 * masks and gateways, plus the deduplicated IPv4 name servers. Enumeration runs inside the
 * namespace through RunInside. The snapshot itself is taken on a separate thread with its own UTS
 * namespace, so the expected host name is one the test chose. Adapter order is read back from the
 * kernel's interface indices rather than assumed.
 */
#if defined(__linux__)
#include <net/if.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <future>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/linux/LinuxAdapterEnumeration.h"
#include "sampling/NetworkSnapshot.h"
#include "tests/platform/ScratchNetns.h"

namespace Quorvane {
namespace {

using Texts = std::vector<std::string>;

// Appends second to the copy first; it builds the expected lists for whichever adapter order the
// kernel gives.
template <typename T>
T Concat(T first, const T& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(NetworkSnapshotNamespaceTest, ListsExactlyWhatWasConfiguredOnTheAdaptersThatAreUp)
{
    Testing::ScratchNetns ns;
    if (!ns.Available())
        GTEST_SKIP() << ns.SkipReason();
    ASSERT_TRUE(ns.Ip("link set lo up"));
    ASSERT_TRUE(ns.Ip("link add up0 type veth peer name up1"));
    ASSERT_TRUE(ns.Ip("link add dn0 type veth peer name dn1"));
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.10/24 dev up0") && ns.Ip("addr add 192.0.2.200/24 dev up0"));
    ASSERT_TRUE(ns.Ip("addr add 198.51.100.20/25 dev up1"));
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.99/24 dev dn0"));
    ASSERT_TRUE(ns.Ip("link set up0 up") && ns.Ip("link set up1 up"));
    ASSERT_TRUE(ns.Ip("route add default via 192.0.2.1 dev up0 metric 20"));
    ASSERT_TRUE(ns.Ip("route add default via 198.51.100.1 dev up1 metric 10"));
    // The snapshot counts only adapters whose status is Up, so querying before both ends report
    // operationally up could drop one of them.
    ASSERT_TRUE(ns.WaitOperUp("up0") && ns.WaitOperUp("up1"));
    // The process id in the name keeps test processes running at the same time from sharing one
    // resolver file.
    const std::string resolv = "/tmp/qv-snapshot-resolv-" + std::to_string(::getpid());
    // The repeated entry and the IPv6 entry are there so the expected DNS list shows both
    // deduplication and the IPv4-only filter.
    std::ofstream(resolv) << "nameserver 192.0.2.53\nnameserver 2001:db8::53\nnameserver 198.51.100.53\n"
                             "nameserver 192.0.2.53\n";

    SnapshotSources sources = DefaultSnapshotSources();
    sources.EnumerateAdapters = [&] {
        return ns.RunInside([&] {
            return Platform::EnumerateAdapters(Platform::ResolverFiles{resolv, "/nonexistent"});
        });
    };
    // The snapshot is taken on a thread with a UTS namespace of its own, whose host name the
    // test sets; the threads it starts share that namespace.
    const std::string host = "qv-snapshot-" + std::to_string(::getpid());
    // std::launch::async runs the lambda on a new thread, so unshare changes the host name for
    // that thread alone and not for the test's main thread. A failure of unshare or sethostname
    // throws out of get() and fails the test.
    const NetworkInfo info = std::async(std::launch::async, [&] {
                                 if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(host.data(), host.size()) != 0)
                                     throw std::system_error(errno, std::generic_category(), "own host name");
                                 return TakeNetworkSnapshot(sources);
                             }).get();
    // The expected lists are concatenated in interface-index order, so the test holds whichever
    // index the kernel gave up0 and up1.
    const bool up0First = ns.RunInside([] { return ::if_nametoindex("up0") < ::if_nametoindex("up1"); });
    std::remove(resolv.c_str());

    const Texts ips0{"192.0.2.10", "192.0.2.200"}, ips1{"198.51.100.20"};
    const Texts masks0{"255.255.255.0"}, masks1{"255.255.255.128"};
    const Texts gateways0{"192.0.2.1"}, gateways1{"198.51.100.1"};
    // up0's two addresses keep their configured order, while its single /24 mask appears only once
    // in the subnet list.
    EXPECT_EQ(info.IPs, up0First ? Concat(ips0, ips1) : Concat(ips1, ips0));
    EXPECT_EQ(info.Subnets, up0First ? Concat(masks0, masks1) : Concat(masks1, masks0));
    EXPECT_EQ(info.Gateways, up0First ? Concat(gateways0, gateways1) : Concat(gateways1, gateways0));
    EXPECT_EQ(info.DNSs, (Texts{"192.0.2.53", "198.51.100.53"}));
    EXPECT_EQ(info.Host, host);
}

} // namespace
} // namespace Quorvane
#endif
