#if defined(__linux__)
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/LinuxNetworkChange.h"
#include "tests/platform/RtNetlinkMessageBuilder.h"
#include "tests/platform/ScratchNetns.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvane::Platform {
namespace {

// Counts calls of a handler and lets the test wait for a count. The wait's limit only keeps
// a broken build from hanging; no test depends on how fast a notification comes.
class CallCounter {
public:
    INetworkChange::Handler Handler()
    {
        return [this] {
            std::lock_guard lock(_mutex);
            ++_calls;
            _thread = std::this_thread::get_id();
            _changed.notify_all();
        };
    }
    bool WaitFor(int calls)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(20), [&] { return _calls >= calls; });
    }
    int Calls()
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    std::thread::id Thread()
    {
        std::lock_guard lock(_mutex);
        return _thread;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _calls = 0;
    std::thread::id _thread;
};

// A namespace with lo up and a veth pair x0/x1 that is up on both ends, and a subject that
// listens in it.
class NetworkChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!_ns.Available())
            GTEST_SKIP() << _ns.SkipReason();
        ASSERT_TRUE(_ns.Ip("link set lo up"));
        ASSERT_TRUE(_ns.Ip("link add x0 type veth peer name x1"));
        ASSERT_TRUE(_ns.Ip("addr add 192.0.2.10/24 dev x0"));
        ASSERT_TRUE(_ns.Ip("link set x0 up") && _ns.Ip("link set x1 up"));
        ASSERT_TRUE(_ns.WaitOperUp("x0") && _ns.WaitOperUp("x1"));
        _subject = _ns.RunInside([] { return std::make_unique<LinuxNetworkChange>(); });
    }

    // A change that raises exactly one address change and nothing else. Notifications come
    // in order, so once a handler has seen it, it has seen everything raised before.
    void Sentinel() { ASSERT_TRUE(_ns.Ip("addr add 198.51.100." + std::to_string(++_sentinels) + "/32 dev lo")); }

    Testing::ScratchNetns _ns;
    std::unique_ptr<LinuxNetworkChange> _subject;
    int _sentinels = 0;
};

struct ChangeCase {
    const char* Name;
    const char* Command; // ip arguments run after subscribing
    int AddressChanges;
    int AvailabilityChanges;
};

class NetworkChangeRulesTest : public NetworkChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NetworkChangeRulesTest, RaisesTheNotificationsOfTheChange)
{
    const ChangeCase& c = GetParam();
    CallCounter address, availability;
    const auto addressToken = _subject->AddNetworkAddressChanged(address.Handler());
    const auto availabilityToken = _subject->AddNetworkAvailabilityChanged(availability.Handler());

    ASSERT_TRUE(_ns.Ip(c.Command));
    ASSERT_TRUE(address.WaitFor(c.AddressChanges));
    ASSERT_TRUE(availability.WaitFor(c.AvailabilityChanges));
    Sentinel();
    ASSERT_TRUE(address.WaitFor(c.AddressChanges + 1));

    EXPECT_EQ(address.Calls(), c.AddressChanges + 1);
    EXPECT_EQ(availability.Calls(), c.AvailabilityChanges);
    EXPECT_NE(address.Thread(), std::this_thread::get_id());
    _subject->RemoveNetworkAddressChanged(addressToken);
    _subject->RemoveNetworkAvailabilityChanged(availabilityToken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkChangeRulesTest,
    ::testing::Values(ChangeCase{"AddressAdded", "addr add 192.0.2.20/24 dev x1", 1, 0},
                      ChangeCase{"AddressRemoved", "addr del 192.0.2.10/24 dev x0", 1, 0},
                      ChangeCase{"Ipv6AddressIgnored", "addr add 2001:db8::1/64 dev x0 nodad", 0, 0},
                      ChangeCase{"DefaultRouteAdded", "route add default via 192.0.2.1 dev x0", 1, 0},
                      // x0 goes down and x1 loses its carrier: two state changes, and no interface that is
                      // not loopback is up any more.
                      ChangeCase{"LastInterfaceDown", "link set x0 down", 2, 1},
                      // Deleting the pair: its address goes, both ends go down and then vanish.
                      ChangeCase{"PairDeleted", "link del x0", 5, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// The port of the subject's listening socket: the namespace's route socket bound to groups.
std::uint32_t ListeningPort()
{
    std::ifstream table("/proc/thread-self/net/netlink");
    std::string line;
    std::getline(table, line); // the column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string socket, groups;
        int protocol = -1;
        std::uint32_t port = 0;
        if (fields >> socket >> protocol >> port >> groups && protocol == NETLINK_ROUTE && groups != "00000000")
            return port;
    }
    return 0;
}

// As root in the namespace, any process may send route messages to the subject's socket: the
// removal of the real interfaces, then link messages for invented ones (up).
int SendForgedLinkMessages(int invented, const std::vector<int>& realIndexes)
{
    const std::uint32_t port = ListeningPort();
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (port == 0 || fd < 0)
        return -1;
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    to.nl_pid = port;
    int sent = 0;
    auto send = [&](const std::string& message) {
        if (::sendto(fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0)
            ++sent;
    };
    for (int index : realIndexes)
        send(QuorvaneTest::LinkMessage(RTM_DELLINK, index, "x"));
    for (int index = 0; index < invented; ++index)
        send(QuorvaneTest::LinkMessage(RTM_NEWLINK, 100000 + index, "forged" + std::to_string(index)));
    ::close(fd);
    return sent;
}

TEST_F(NetworkChangeTest, MessagesFromOtherSocketsAreNotTaken)
{
    CallCounter address, availability;
    const auto addressToken = _subject->AddNetworkAddressChanged(address.Handler());
    const auto availabilityToken = _subject->AddNetworkAvailabilityChanged(availability.Handler());
    const std::vector<int> real{std::stoi(_ns.IpOutput("-o link show dev x0")),
                                std::stoi(_ns.IpOutput("-o link show dev x1"))};
    const int sent = _ns.RunInside([&] { return SendForgedLinkMessages(1000, real); });
    ASSERT_EQ(sent, 1000 + 2) << "the forged messages could not be sent";

    Sentinel();
    ASSERT_TRUE(address.WaitFor(1));
    EXPECT_EQ(address.Calls(), 1) << "only the sentinel is a change";
    EXPECT_EQ(availability.Calls(), 0) << "x0 and x1 are still up";
    _subject->RemoveNetworkAddressChanged(addressToken);
    _subject->RemoveNetworkAvailabilityChanged(availabilityToken);
}

TEST_F(NetworkChangeTest, AvailabilityStaysWhileAnotherInterfaceIsUp)
{
    ASSERT_TRUE(_ns.Ip("link add y0 type veth peer name y1"));
    ASSERT_TRUE(_ns.Ip("link set y0 up") && _ns.Ip("link set y1 up"));
    ASSERT_TRUE(_ns.WaitOperUp("y0") && _ns.WaitOperUp("y1"));
    CallCounter address, availability;
    _subject->AddNetworkAddressChanged(address.Handler());
    _subject->AddNetworkAvailabilityChanged(availability.Handler());

    ASSERT_TRUE(_ns.Ip("link set x0 down"));
    ASSERT_TRUE(address.WaitFor(2));
    Sentinel();
    ASSERT_TRUE(address.WaitFor(3));
    EXPECT_EQ(availability.Calls(), 0);

    ASSERT_TRUE(_ns.Ip("link set x0 up"));
    ASSERT_TRUE(address.WaitFor(5));
    EXPECT_EQ(availability.Calls(), 0);
}

TEST_F(NetworkChangeTest, RemovedHandlersAreNotCalledAgain)
{
    CallCounter removed, selfRemoving, sentinel;
    const auto removedToken = _subject->AddNetworkAddressChanged(removed.Handler());
    INetworkChange::Token selfToken = 0;
    selfToken = _subject->AddNetworkAddressChanged([&, handler = selfRemoving.Handler()] {
        handler();
        _subject->RemoveNetworkAddressChanged(selfToken); // must not wait for itself
    });
    _subject->AddNetworkAddressChanged(sentinel.Handler());

    Sentinel();
    ASSERT_TRUE(sentinel.WaitFor(1));
    _subject->RemoveNetworkAddressChanged(removedToken);
    Sentinel();
    ASSERT_TRUE(sentinel.WaitFor(2));

    EXPECT_EQ(removed.Calls(), 1);
    EXPECT_EQ(selfRemoving.Calls(), 1);
}

TEST_F(NetworkChangeTest, ListensAgainAfterTheLastHandlerWasRemoved)
{
    CallCounter first, second, fence;
    const auto token = _subject->AddNetworkAddressChanged(first.Handler());
    _subject->RemoveNetworkAddressChanged(token); // the thread ends here
    Sentinel();
    _subject->AddNetworkAddressChanged(second.Handler());
    _subject->AddNetworkAvailabilityChanged(fence.Handler());
    Sentinel();
    ASSERT_TRUE(second.WaitFor(1));
    // Only the change made while listening is reported.
    Sentinel();
    ASSERT_TRUE(second.WaitFor(2));
    // A stale notice of the change made while not listening could still be on its way: the last
    // interface going down raises two address notices and then an availability notice on the
    // same thread, so once that has come, every address notice before it has too.
    ASSERT_TRUE(_ns.Ip("link set x0 down"));
    ASSERT_TRUE(fence.WaitFor(1));
    EXPECT_EQ(second.Calls(), 2 + 2);
    EXPECT_EQ(first.Calls(), 0);
}

} // namespace
} // namespace Quorvane::Platform
#endif
