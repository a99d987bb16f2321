// The main window as controller: the tick, the delayed network refresh, the trim on minimise
// and the clean-up once closed, over fakes for the exact numbers and failures.
#include "app/MainWindow.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "tests/app/MainWindowTestPeer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

namespace Quorvane {
namespace {

using QuorvaneTest::FakeWorld;

// Counts, by type, the events of the program's own types that the UI thread delivers.
class OwnEventCounter : public QObject {
public:
    // Installed on the application, the filter sees each event delivered to any object while this
    // counter lives.
    OwnEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~OwnEventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    // The most events delivered of any one type since the last call.
    int TakeMostOfOneType()
    {
        // E.g. counts {User+1: 1, User+2: 1} give 1; the counts are cleared so each call covers
        // only what came since the last.
        int most = 0;
        for (const auto& [type, count] : _counts)
            most = std::max(most, count);
        _counts.clear();
        return most;
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* e) override
    {
        // Only types from QEvent::User up, the custom range, are counted; returning false lets
        // each event through.
        if (e->type() >= QEvent::User)
            ++_counts[e->type()];
        return false;
    }

private:
    std::map<int, int> _counts;
};

// Raises both notifications from another thread, as the system's listener does.
void RaiseElsewhere(QuorvaneTest::ManualNetworkChange& network, int times = 1)
{
    // Joined before returning, so every handler has run and returned off the UI thread before the
    // caller goes on.
    std::thread([&] {
        for (int i = 0; i < times; ++i)
            network.Raise();
    }).join();
}

class MainWindowController : public ::testing::Test {
protected:
    // The window goes to the test while the peer stays in the fixture; Vm and other peer calls
    // need MakeWindow first.
    std::unique_ptr<MainWindow> MakeWindow()
    {
        auto window = std::make_unique<MainWindow>(world.Environment(SettingsPath()));
        peer = std::make_unique<MainWindowTestPeer>(*window);
        return window;
    }
    std::filesystem::path SettingsPath() const { return folder.filePath("window_settings.json").toStdString(); }
    MainViewModel& Vm() { return peer->ViewModel(); }

    QTemporaryDir folder;
    FakeWorld world;
    std::unique_ptr<MainWindowTestPeer> peer;
};

TEST_F(MainWindowController, FirstSnapshotAtOnceLoadsAtTheFirstTick)
{
    auto window = MakeWindow();
    world.script->readings["Processor/_Total"] = {12.5f};
    world.script->readings["PhysicalDisk/_Total"] = {std::nanf("")};

    // One round of events shows the first snapshot while the loads stay 0 until the first tick.
    QCoreApplication::processEvents();
    EXPECT_EQ(Vm().HostName(), QStringLiteral("snapshot-1"));
    EXPECT_EQ(Vm().IpList()->Count(), 1);
    EXPECT_EQ(Vm().CpuValue(), 0.0);
    EXPECT_EQ(Vm().MemValue(), 0.0);

    QSignalSpy ticks(&peer->Timer(), &DispatcherTimer::Tick);
    // Waits up to 3 s for the first Tick; then CPU is the scripted 12.5, memory the fake's 62.5
    // and disk the NaN passed through unchanged.
    ASSERT_TRUE(ticks.wait(3000));
    EXPECT_EQ(Vm().CpuValue(), 12.5);
    EXPECT_EQ(Vm().MemValue(), 62.5);
    EXPECT_TRUE(std::isnan(Vm().DiskValue()));
    EXPECT_EQ(Vm().NetValue(), 0.0);
    EXPECT_FALSE(peer->IsUpdating());
}

TEST_F(MainWindowController, TickWhileUpdatingTakesNoReading)
{
    auto window = MakeWindow();
    world.script->readings["Processor/_Total"] = {40.0f};
    // With the guard set by hand, UpdateStats must return at once: the guard stays, CPU stays 0
    // and the one scripted reading is still there.
    peer->IsUpdating() = true;
    peer->UpdateStats();
    EXPECT_TRUE(peer->IsUpdating());
    EXPECT_EQ(Vm().CpuValue(), 0.0);
    EXPECT_EQ(world.script->readings["Processor/_Total"].size(), 1u);
}

TEST_F(MainWindowController, FailedStoreEndsTheTickKeepsEarlierValuesAndClearsTheGuard)
{
    auto window = MakeWindow();
    world.script->readings["Processor/_Total"] = {30.0f};
    world.script->readings["PhysicalDisk/_Total"] = {50.0f};
    // The listener throws as DiskValue is about to change; CPU and memory were stored before it,
    // disk and net keep 0, and the exception reaches the caller with the guard cleared.
    QObject::connect(&Vm(), &ObservableObject::PropertyChanging, [](QObject*, const PropertyChangingEventArgs& e) {
        if (e.PropertyName() == QLatin1String("DiskValue"))
            throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(peer->UpdateStats(), std::runtime_error);
    EXPECT_EQ(Vm().CpuValue(), 30.0);
    EXPECT_EQ(Vm().MemValue(), 62.5);
    EXPECT_EQ(Vm().DiskValue(), 0.0);
    EXPECT_EQ(Vm().NetValue(), 0.0);
    EXPECT_FALSE(peer->IsUpdating());
}

TEST_F(MainWindowController, ANotificationIsFollowedByADelayedRefresh)
{
    auto window = MakeWindow();
    // Two subscriptions: address changes and availability changes.
    ASSERT_EQ(world.network->Subscribed(), 2);
    RaiseElsewhere(*world.network); // both notifications, off the UI thread
    QCoreApplication::processEvents();
    // Right after the notifications only the construction snapshot has been taken.
    EXPECT_EQ(world.snapshots, 1) << "the refresh waits before it takes a snapshot";

    ASSERT_TRUE(QTest::qWaitFor([&] { return world.snapshots >= 2; }, 5000));
    EXPECT_EQ(Vm().HostName(), QStringLiteral("snapshot-2"));
    EXPECT_EQ((*Vm().IpList())[0], QStringLiteral("192.0.2.2"));
}

TEST_F(MainWindowController, FailedRefreshLeavesWhatIsShown)
{
    auto window = MakeWindow();
    world.snapshotFails = true;
    RaiseElsewhere(*world.network);
    // One failed snapshot proves the refresh ran; the shown values stay those of snapshot 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.failedSnapshots == 1; }, 10000)) << "the refresh never ran";
    QCoreApplication::processEvents();
    EXPECT_EQ(Vm().HostName(), QStringLiteral("snapshot-1"));
    EXPECT_EQ(Vm().IpList()->Count(), 1);
    EXPECT_EQ((*Vm().IpList())[0], QStringLiteral("192.0.2.1"));
}

// A flood of notifications while the UI thread is busy is posted to it once; the next flood,
// once that post has run, once again.
TEST_F(MainWindowController, NotificationsWhileTheWindowIsBusyArePostedOnce)
{
    auto window = MakeWindow();
    // Construction's posted events are flushed first so they are not counted.
    QCoreApplication::sendPostedEvents();
    OwnEventCounter delivered;
    for (int flood = 1; flood <= 2; ++flood) {
        // 500 raises of both handlers, with no event processed in between.
        RaiseElsewhere(*world.network, 500); // 1000 notifications, none handled meanwhile
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(delivered.TakeMostOfOneType(), 1) << "flood " << flood;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.snapshots == 2; }, 10000)) << "the post carried no change";
}
TEST_F(MainWindowController, TrimsOnEveryChangeToMinimised)
{
    auto window = MakeWindow();
    EXPECT_EQ(world.trims, 0) << "the report of the current state trims nothing";

    // Two changes into minimised, so two trims; normal, maximised and full screen trim nothing.
    const Qt::WindowStates steps[] = {Qt::WindowMinimized, Qt::WindowNoState,   Qt::WindowMinimized,
                                      Qt::WindowNoState,   Qt::WindowMaximized, Qt::WindowFullScreen};
    for (const auto state : steps)
        window->setWindowState(state);
    EXPECT_EQ(world.trims, 2);
    EXPECT_EQ(world.heapReleases, 2) << "a false result still releases the heap";
}

TEST_F(MainWindowController, FailedTrimSkipsTheHeapRelease)
{
    auto window = MakeWindow();
    // The trim throws; it is still counted, but no heap release follows.
    world.trimThrows = true;
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(world.trims, 1);
    EXPECT_EQ(world.heapReleases, 0);
}

TEST_F(MainWindowController, ClosedStopsTheTimerUnsubscribesAndDisposes)
{
    // One scripted interface, so its counter is opened and must be closed too.
    world.script->instances = {"eth0"};
    auto window = MakeWindow();
    window->show();
    window->close();
    EXPECT_FALSE(peer->Timer().IsEnabled());
    EXPECT_EQ(world.network->Subscribed(), 0);
    EXPECT_EQ(world.network->removals, 2);
    const auto& closed = world.script->closed;
    EXPECT_NE(std::find(closed.begin(), closed.end(), "Processor/_Total"), closed.end());
    EXPECT_NE(std::find(closed.begin(), closed.end(), "PhysicalDisk/_Total"), closed.end());
    EXPECT_NE(std::find(closed.begin(), closed.end(), "Network Interface/eth0"), closed.end());

    QSignalSpy ticks(&peer->Timer(), &DispatcherTimer::Tick);
    // No tick may come within 1.5 s once the window is closed.
    EXPECT_FALSE(ticks.wait(1500));
    EXPECT_TRUE(std::filesystem::exists(SettingsPath())) << "closing saves the position";
}

// A second window that sees the change just after the destroyed one tells when the destroyed
// one's refresh would have come.
TEST_F(MainWindowController, WindowDestroyedWithARefreshPendingIsNotTouched)
{
    auto window = MakeWindow();
    FakeWorld witnessWorld;
    QTemporaryDir witnessFolder;
    MainWindow witness(witnessWorld.Environment(witnessFolder.filePath("window_settings.json").toStdString()));
    // The destroyed window sees its change first, so the witness's delayed refresh is due no
    // earlier than the destroyed one's.
    RaiseElsewhere(*world.network);
    QCoreApplication::processEvents();
    RaiseElsewhere(*witnessWorld.network);
    QCoreApplication::processEvents();
    window.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessWorld.snapshots == 2; }, 10000)) << "the witness never refreshed";
    QCoreApplication::processEvents();
    // Once the witness has refreshed, the destroyed window's world still shows only its
    // construction snapshot and no failed one.
    EXPECT_EQ(world.snapshots, 1);
    EXPECT_EQ(world.failedSnapshots, 0);
}

} // namespace
} // namespace Quorvane
