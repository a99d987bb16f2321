#if defined(__linux__)
// A counter's name passing to another interface: the rate starts afresh from that interface's
// count instead of taking its whole count as one second's traffic.
#include "platform/linux/InterfaceByteCounts.h"
#include "platform/linux/InterfaceLookup.h"
#include "platform/linux/LinuxCounterSource.h"
#include "ProcRootFixture.h"
#include "tests/platform/ScratchNetns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace Quorvane::Platform {
namespace {

std::string NetDev(const std::string& lines)
{
    return "Inter-|   Receive                                                |  Transmit\n"
           " face |bytes    packets errs drop fifo frame compressed multicast|bytes    "
           "packets errs drop fifo colls carrier compressed\n" +
           lines;
}

std::string NetLine(const std::string& name, unsigned long long rx, unsigned long long tx)
{
    return name + ": " + std::to_string(rx) + " 10 0 0 0 0 0 0 " + std::to_string(tx) + " 10 0 0 0 0 0 0\n";
}

TEST(InterfaceRenameTest, NameTakenOverByAnotherInterfaceStartsAfresh)
{
    QuorvaneTest::ProcRoot root;
    QuorvaneTest::ManualClock clock;
    LinuxCounterSource source(root.Path(), clock.Function());
    constexpr unsigned long long counted = 6'000'000'000ULL; // already counted by qz0
    root.Write("sys/class/net/qw0/ifindex", "5\n");
    root.Write("sys/class/net/qz0/ifindex", "6\n");
    root.Write("proc/net/dev", NetDev(NetLine("qw0", 1000, 1000) + NetLine("qz0", counted, 0)));
    auto counter = source.OpenCounter("Network Interface", "Bytes Total/sec", "qw0");
    EXPECT_EQ(counter->NextValue(), 0.0f);
    clock.now += 1s;
    root.Write("proc/net/dev", NetDev(NetLine("qw0", 1000 + 600, 1000) + NetLine("qz0", counted, 0)));
    EXPECT_FLOAT_EQ(counter->NextValue(), 600.0f);

    // qw0 is deleted and qz0 renamed to qw0.
    root.Remove("sys/class/net/qz0");
    root.Write("sys/class/net/qw0/ifindex", "6\n");
    clock.now += 1s;
    root.Write("proc/net/dev", NetDev(NetLine("qw0", counted + 600000, 0)));
    EXPECT_EQ(counter->NextValue(), 0.0f) << "another interface's count is no traffic";
    clock.now += 1s;
    root.Write("proc/net/dev", NetDev(NetLine("qw0", counted + 1200000, 0)));
    EXPECT_FLOAT_EQ(counter->NextValue(), 600000.0f);
}

TEST(InterfaceRenameTest, KernelIndexFollowsTheNameInTheNamespace)
{
    Testing::ScratchNetns ns;
    if (!ns.Available())
        GTEST_SKIP() << ns.SkipReason();
    ASSERT_TRUE(ns.Ip("link add qw0 type veth peer name qw1"));
    ASSERT_TRUE(ns.Ip("link add qz0 type veth peer name qz1"));
    auto indexOf = [&ns](const std::string& name) {
        return ns.RunInside([&name] { return InterfaceLookup("").IndexOf(name); });
    };
    auto listedIndex = [&ns](const std::string& name) {
        const std::string line = ns.IpOutput("-o link show dev " + name);
        return line.empty() ? -1 : std::stoi(line);
    };
    const int qw0 = listedIndex("qw0"), qz0 = listedIndex("qz0");
    ASSERT_GT(qw0, 0);
    ASSERT_GT(qz0, 0);
    EXPECT_EQ(indexOf("qw0"), qw0);
    EXPECT_EQ(indexOf("qz0"), qz0);

    ASSERT_TRUE(ns.Ip("link del qw0"));
    ASSERT_TRUE(ns.Ip("link set qz0 name qw0"));
    EXPECT_EQ(indexOf("qw0"), qz0);
    EXPECT_EQ(indexOf("qz0"), std::nullopt);
    EXPECT_EQ(indexOf(std::string(40, 'q')), std::nullopt) << "a name longer than any interface's";
}

// The kernel's counts are keyed by interface index, and a name's index is asked again only when
// the interfaces may have changed; either way a name taken over by an interface that has
// counted bytes already must not read those bytes as traffic.
struct TakeOver {
    const char* what;
    std::vector<std::string> commands; // ip -n <namespace> ...
    bool listedAfter;                  // the counters' source lists its interfaces before the reading
};

class KernelInterfaceRename : public ::testing::TestWithParam<TakeOver> {};

TEST_P(KernelInterfaceRename, NameTakenOverInTheNamespaceStartsAfresh)
{
    Testing::ScratchNetns ns;
    if (!ns.Available())
        GTEST_SKIP() << ns.SkipReason();
    ASSERT_TRUE(ns.Ip("link add qw0 type veth peer name qw1"));
    ASSERT_TRUE(ns.Ip("link add qz0 type veth peer name qz1"));
    ASSERT_TRUE(ns.Ip("link set qz1 up") && ns.Ip("link set qz0 up"));
    QuorvaneTest::ManualClock clock;
    LinuxCounterSource source("", clock.Function());
    auto counter = ns.RunInside([&] { return source.OpenCounter("Network Interface", "Bytes Total/sec", "qw0"); });
    // Once up, qz0 sends IPv6 neighbour and multicast messages by itself; qw0 stays down at 0.
    InterfaceByteCounts counts("", clock.Function());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    auto sent = [&] { return ns.RunInside([&] { return counts.Of("qz0").Bytes; }); };
    while (sent() == 0 && std::chrono::steady_clock::now() < deadline) {
        clock.now += 1s;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_GT(sent(), 0u) << "qz0 sent nothing within 10 s";
    // The counter's sockets belong to the namespace of the thread that first reads it.
    auto read = [&] { return ns.RunInside([&] { return counter->NextValue(); }); };
    ASSERT_EQ(read(), 0.0f);
    clock.now += 1s;
    ASSERT_EQ(read(), 0.0f) << "qw0 is down";

    for (const auto& command : GetParam().commands)
        ASSERT_TRUE(ns.Ip(command)) << command;
    if (GetParam().listedAfter)
        ns.RunInside([&] { return source.GetInstanceNames("Network Interface"); });
    clock.now += 1s;
    EXPECT_EQ(read(), 0.0f) << "another interface's count is no traffic";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KernelInterfaceRename,
    ::testing::Values(TakeOver{"DeletedAndRenamed", {"link del qw0", "link set qz0 name qw0"}, false},
                      TakeOver{"Swapped",
                               {"link set qw0 name qt0", "link set qz0 down", "link set qz0 name qw0",
                                "link set qt0 name qz0", "link set qw0 up"},
                               true}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace Quorvane::Platform
#endif
