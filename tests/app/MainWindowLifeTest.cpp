// The main window over fakes, in real time: the network refresh 1.5 s after a change, one
// timer and few snapshots for a flood of changes, one trim per change to minimised, and one
// warning line per kind of swallowed failure until that kind works again.
#include "app/MainWindow.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "tests/app/MainWindowTestPeer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Quorvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using QuorvaneTest::FakeWorld;

// Keeps the program's own warning lines while it lives.
class WarningLines {
public:
    // The collector is made current before the handler is installed, so a warning that arrives
    // right after installation already finds it; the handler it replaces is kept for the
    // destructor.
    WarningLines()
    {
        Current() = this;
        _previous = qInstallMessageHandler(&WarningLines::Handle);
    }
    ~WarningLines()
    {
        // The earlier handler goes back first and the current pointer is cleared after; any
        // message that reaches Handle in between finds no collector and is dropped by its null
        // check.
        qInstallMessageHandler(_previous);
        Current() = nullptr;
    }
    // Returns copies of the kept lines that contain the text anywhere, in the order they were
    // logged, or an empty vector when none match; the lock keeps a warning logged from another
    // thread from changing the list while it is read.
    std::vector<std::string> Containing(const std::string& text)
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> found;
        for (const auto& line : _lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

private:
    // Qt calls the handler as a free function with no object, so this function-local static is how
    // Handle finds the collector; only one WarningLines can be current at a time.
    static WarningLines*& Current()
    {
        static WarningLines* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        WarningLines* self = Current();
        // Only warnings that begin with "Quorvane: " are kept; every other message, and every
        // message logged while no collector is current, is dropped here and not passed on to the
        // previous handler.
        if (!self || type != QtWarningMsg || !message.startsWith(QLatin1String("Quorvane: ")))
            return;
        std::lock_guard lock(self->_mutex);
        self->_lines.push_back(message.toStdString());
    }
    std::mutex _mutex;
    std::vector<std::string> _lines;
    QtMessageHandler _previous = nullptr;
};

// Runs the event loop until the condition holds or the deadline passes. (QTRY_* would return
// from the test body silently on a timeout under GoogleTest.)
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::seconds deadline)
{
    // The condition is checked before the deadline, so one that already holds returns true without
    // running the loop; each 10 ms wait runs queued events, so the window's timers and posted
    // notifications fire between checks.
    const auto end = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() >= end)
            return false;
        QTest::qWait(10);
    }
    return true;
}

class MainWindowLife : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> MakeWindow()
    {
        MainWindowEnvironment env = world.Environment(folder.filePath("window_settings.json").toStdString());
        // Every call is stamped before the inner snapshot runs, so failed snapshots count too, and
        // so does the one the window takes while it is being constructed.
        env.GetNetworkInfo = [this, inner = env.GetNetworkInfo] {
            snapshotTimes.push_back(Clock::now());
            return inner();
        };
        if (memoryFails)
            env.GetMemoryUsage = [this]() -> float {
                if (*memoryFails)
                    throw std::runtime_error("meminfo is gone");
                return 10.0f;
            };
        auto window = std::make_unique<MainWindow>(std::move(env));
        // The peer holds a reference to the window, so it is only valid while the returned window
        // lives.
        peer = std::make_unique<MainWindowTestPeer>(*window);
        return window;
    }
    int Snapshots() const { return static_cast<int>(snapshotTimes.size()); }

    QTemporaryDir folder;
    FakeWorld world;
    std::vector<Clock::time_point> snapshotTimes; // every snapshot asked for, failed or not
    // Stays null unless a test wants failing memory readings; shared so the lambda and the test
    // see the same flag.
    std::shared_ptr<bool> memoryFails;
    std::unique_ptr<MainWindowTestPeer> peer;
    // A fixture member, so it exists before any window is made in a test body and already collects
    // the warnings a window logs while it is being constructed.
    WarningLines warnings;
};

TEST_F(MainWindowLife, ChangeIsReflectedOneAndAHalfSecondsAfterIt)
{
    auto window = MakeWindow();
    // The window takes one snapshot at once when it is constructed.
    ASSERT_EQ(Snapshots(), 1);
    const auto changed = Clock::now();
    std::thread([&] { world.network->Raise(); }).join(); // both notifications at once
    ASSERT_TRUE(WaitUntil([&] { return Snapshots() == 2; }, 5s));
    // The gap is measured from before the thread starts, so it also includes thread start-up; the
    // 1500 ms lower bound still holds because a timer never fires early.
    const auto after = snapshotTimes[1] - changed;
    EXPECT_GE(after, 1500ms);
    EXPECT_LT(after, 2300ms) << "a loaded machine may be late, never by a whole delay";
    // A second snapshot for the other notification would fall inside these 400 ms, so the count
    // staying at 2 shows both shared one refresh.
    QTest::qWait(400);
    EXPECT_EQ(Snapshots(), 2) << "notifications that fall due together share one snapshot";
    EXPECT_EQ(peer->ViewModel().HostName(), QStringLiteral("snapshot-2"));
}

// 20,000 changes for about two seconds: the ticks go on, the snapshots stay about ten a
// second, and the last change is still reflected 1.5 s after it.
TEST_F(MainWindowLife, FloodKeepsTicksAndCostsFewSnapshots)
{
    auto window = MakeWindow();
    QSignalSpy ticks(&peer->Timer(), &DispatcherTimer::Tick);
    std::atomic<bool> done{false};
    Clock::time_point lastChange;
    const auto begun = Clock::now();
    std::thread flood([&] {
        // 10,000 raises with a sleep of at least 200 µs after each take at least 2 s; the main
        // thread keeps running its event loop in 50 ms waits meanwhile, so the tick timer still
        // gets its turns.
        for (int i = 0; i < 10000; ++i) {
            world.network->Raise();
            std::this_thread::sleep_for(200us);
        }
        // Written by the flood thread and read only after join, which orders the write before the
        // read.
        lastChange = Clock::now();
        done = true;
    });
    while (!done)
        QTest::qWait(50);
    flood.join();
    const int snapshotsAtEnd = Snapshots();
    // Two more seconds let the refresh that falls due 1.5 s after the last change run.
    QTest::qWait(2000);
    const auto span = std::chrono::duration<double>(lastChange - begun).count();
    const int finalCount = Snapshots();
    ASSERT_GE(finalCount, 2);
    // For example, a span of 2.3 s allows at most 23 + 4 = 27 snapshots, the start-up one
    // included.
    EXPECT_LE(finalCount, static_cast<int>(span * 10) + 4) << "over " << span << " s";
    EXPECT_GT(finalCount, snapshotsAtEnd) << "the last changes were refreshed after the flood";
    EXPECT_GE(snapshotTimes.back() - lastChange, 1500ms);
    // One tick a second over the flood and the 2 s wait, less one for rounding: a span of 2.3 s
    // gives 4.3, cut to 4, so at least 3 ticks.
    EXPECT_GE(ticks.count(), static_cast<int>(span + 2.0) - 1) << "over " << span + 2.0 << " s";
}

TEST_F(MainWindowLife, TrimsOncePerChangeToMinimised)
{
    auto window = MakeWindow();
    // Only a change into minimised trims: the first step trims, the next two keep the minimised
    // bit and add nothing, maximised clears it, and the last step sets it again for the second
    // trim.
    const Qt::WindowStates steps[] = {Qt::WindowMinimized, Qt::WindowMinimized | Qt::WindowMaximized,
                                      Qt::WindowMinimized, Qt::WindowMaximized,
                                      Qt::WindowMinimized | Qt::WindowMaximized};
    for (const auto state : steps)
        window->setWindowState(state);
    EXPECT_EQ(world.trims, 2);
}

TEST_F(MainWindowLife, FailedSnapshotWarnsOnceUntilOneWorks)
{
    const std::string kind = "the network snapshot failed";
    // Set before the window is made, so the snapshot it takes at construction already fails and
    // warns.
    world.snapshotFails = true;
    auto window = MakeWindow();
    EXPECT_EQ(warnings.Containing(kind).size(), 1u);
    // A find result of 0 means the line starts with the prefix and the kind, with the reason after
    // the comma.
    EXPECT_EQ(warnings.Containing("snapshot failed").back().find("Quorvane: " + kind + ", "), 0u)
        << "the line says what failed and why: " << warnings.Containing(kind).back();

    const auto refresh = [&](int expected) {
        std::thread([&] { world.network->Raise(); }).join();
        ASSERT_TRUE(WaitUntil([&] { return Snapshots() == expected; }, 5s)) << Snapshots();
    };
    // Snapshots 1 and 2 fail, 3 works, and 4 fails again, so only the first and fourth each add a
    // line.
    refresh(2);
    EXPECT_EQ(warnings.Containing(kind).size(), 1u) << "a second failure in a row is not said again";
    world.snapshotFails = false;
    refresh(3);
    world.snapshotFails = true;
    refresh(4);
    EXPECT_EQ(warnings.Containing(kind).size(), 2u) << "a failure after a success is said again";
}

TEST_F(MainWindowLife, FailingTicksWarnOnceUntilOneWorks)
{
    const std::string kind = "the load readings failed";
    // Failing from the very first tick; the three waited ticks must produce only one line, and
    // that line carries the thrown message.
    memoryFails = std::make_shared<bool>(true);
    auto window = MakeWindow();
    QSignalSpy ticks(&peer->Timer(), &DispatcherTimer::Tick);
    ASSERT_TRUE(WaitUntil([&] { return ticks.count() >= 3; }, 10s));
    auto lines = warnings.Containing(kind);
    ASSERT_EQ(lines.size(), 1u) << "three failing ticks";
    EXPECT_NE(lines[0].find("meminfo is gone"), std::string::npos) << lines[0];

    *memoryFails = false;
    // Seeing 10.0 in the view model shows that one tick worked, which lets the next failure be
    // reported again.
    ASSERT_TRUE(WaitUntil([&] { return peer->ViewModel().MemValue() == 10.0; }, 5s));
    *memoryFails = true;
    const int seen = ticks.count();
    ASSERT_TRUE(WaitUntil([&] { return ticks.count() >= seen + 2; }, 10s));
    EXPECT_EQ(warnings.Containing(kind).size(), 2u);
}

class RefusingNetworkChange final : public Platform::INetworkChange {
public:
    // Both subscriptions throw, so the window gets no token, and the remove methods do nothing.
    Token AddNetworkAddressChanged(Handler) override { throw std::runtime_error("no netlink socket"); }
    void RemoveNetworkAddressChanged(Token) override {}
    Token AddNetworkAvailabilityChanged(Handler) override { throw std::runtime_error("no netlink socket"); }
    void RemoveNetworkAvailabilityChanged(Token) override {}
};

TEST_F(MainWindowLife, SubscriptionAndTrimFailuresAreSaid)
{
    // The fake notifier is dropped, and the environment is given the refusing one instead.
    world.network = nullptr;
    MainWindowEnvironment env = world.Environment(folder.filePath("window_settings.json").toStdString());
    env.NetworkChange = std::make_shared<RefusingNetworkChange>();
    world.trimThrows = true;
    MainWindow window(std::move(env));
    auto subscription = warnings.Containing("network changes cannot be watched");
    // Exactly one line, although both subscription calls would throw.
    ASSERT_EQ(subscription.size(), 1u);
    EXPECT_NE(subscription[0].find("no netlink socket"), std::string::npos) << subscription[0];

    for (const auto state : {Qt::WindowMinimized, Qt::WindowNoState, Qt::WindowMinimized})
        window.setWindowState(state);
    // Minimised, restored and minimised again make two entries into minimised, so two trims are
    // attempted even though each one throws; with no success between them, only one line is
    // logged.
    EXPECT_EQ(world.trims, 2);
    auto trim = warnings.Containing("the working set was not trimmed");
    ASSERT_EQ(trim.size(), 1u);
    EXPECT_NE(trim[0].find("no such function"), std::string::npos) << trim[0];
}

} // namespace
} // namespace Quorvane
