// The real window over the real notifications and snapshot, inside a network namespace of the
// test's own: an address added there shows in the window's IP list after the refresh delay.
#if defined(__linux__)
#include "app/MainWindow.h"
#include "platform/linux/LinuxNetworkChange.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "tests/app/MainWindowTestPeer.h"
#include "tests/platform/ScratchNetns.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

bool ListHas(const StringList& list, const QString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(MainWindowNetworkNamespace, NewAddressShowsAfterTheRefresh)
{
    Testing::ScratchNetns ns;
    if (!ns.Available())
        GTEST_SKIP() << Testing::ScratchNetns::SkipReason();
    ASSERT_TRUE(ns.Ip("link add qa0 type veth peer name qa1"));
    ASSERT_TRUE(ns.Ip("link set qa0 up") && ns.Ip("link set qa1 up"));
    ASSERT_TRUE(ns.WaitOperUp("qa0"));

    QTemporaryDir folder;
    QuorvaneTest::FakeWorld world;
    MainWindowEnvironment env = world.Environment(folder.filePath("window_settings.json").toStdString());
    env.NetworkChange = ns.RunInside([] { return std::make_shared<Platform::LinuxNetworkChange>(); });
    env.GetNetworkInfo = [&ns] { return ns.RunInside([] { return MonitorService::GetNetworkInfo(); }); };

    MainWindow window(std::move(env));
    MainWindowTestPeer peer(window);
    const StringList& ips = *peer.ViewModel().IpList();
    EXPECT_FALSE(ListHas(ips, QStringLiteral("198.51.100.7")));

    ASSERT_TRUE(ns.Ip("addr add 198.51.100.7/24 dev qa0"));
    QTest::qWait(700);
    EXPECT_FALSE(ListHas(ips, QStringLiteral("198.51.100.7"))) << "the refresh waits 1.5 s";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListHas(ips, QStringLiteral("198.51.100.7")); }, 5000));
    EXPECT_TRUE(ListHas(*peer.ViewModel().SubnetList(), QStringLiteral("255.255.255.0")));

    // Down: the address stays configured but the adapter no longer takes part.
    ASSERT_TRUE(ns.Ip("link set qa0 down"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ListHas(ips, QStringLiteral("198.51.100.7")); }, 5000));
    window.close();
}

} // namespace
} // namespace Quorvane
#endif
