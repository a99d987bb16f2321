// The window's two clocks seen from outside, on the monotonic clock: the tick that takes a
// reading every second, and the network refresh 1.5 s after each change notification. The
// tolerances hold on a loaded two-core machine and still tell a wrong interval or delay.
#include "app/MainWindow.h"
#include "tests/app/FakeMainWindowEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Quorvane {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

double Between(Clock::time_point from, Clock::time_point to)
{
    return Seconds(to - from).count();
}

// Runs the event loop until the condition holds or the deadline (seconds) has passed.
template <typename Condition>
bool RunUntil(Condition condition, int seconds)
{
    return QTest::qWaitFor(condition, seconds * 1000);
}

// A window over fakes whose tick readings and network snapshots are stamped as they are taken.
class MainWindowTiming : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> MakeWindow()
    {
        MainWindowEnvironment env = world.Environment(folder.filePath("window_settings.json").toStdString());
        env.GetMemoryUsage = [this] {
            readings.push_back(Clock::now());
            return 50.0f;
        };
        env.GetNetworkInfo = [this] {
            snapshots.push_back(Clock::now());
            return NetworkInfo{};
        };
        auto window = std::make_unique<MainWindow>(std::move(env));
        snapshots.clear(); // the first snapshot is taken at once, not by a refresh
        return window;
    }

    // Raises both notifications from another thread, as the system's listener does.
    Clock::time_point RaiseChange()
    {
        const Clock::time_point raised = Clock::now();
        std::thread([this] { world.network->Raise(); }).join();
        return raised;
    }

    QTemporaryDir folder;
    QuorvaneTest::FakeWorld world;
    std::vector<Clock::time_point> readings;
    std::vector<Clock::time_point> snapshots;
};

TEST_F(MainWindowTiming, TicksOncePerSecond)
{
    auto window = MakeWindow();
    const Clock::time_point started = Clock::now();
    constexpr std::size_t Intervals = 4;
    ASSERT_TRUE(RunUntil([&] { return readings.size() > Intervals; }, 20)) << readings.size() << " readings in 20 s";
    // A late tick shortens the next one: the mean interval is what a wrong constant changes.
    const double mean = Between(readings.front(), readings[Intervals]) / Intervals;
    EXPECT_GE(mean, 0.8);
    EXPECT_LE(mean, 1.6);
    EXPECT_GE(Between(started, readings.front()), 0.8 * 0.95) << "the first reading waits for the first tick";
}

TEST_F(MainWindowTiming, RefreshComesOneAndAHalfSecondsAfterAChange)
{
    auto window = MakeWindow();
    const Clock::time_point raised = RaiseChange();
    ASSERT_TRUE(RunUntil([&] { return !snapshots.empty(); }, 10)) << "no refresh within 10 s of a change";
    const double delay = Between(raised, snapshots.front());
    EXPECT_GE(delay, 1.4);
    EXPECT_LE(delay, 1.5 + 1.0);
}

TEST_F(MainWindowTiming, EachChangeHasItsOwnRefreshAfterIt)
{
    auto window = MakeWindow();
    const Clock::time_point first = RaiseChange();
    ASSERT_TRUE(RunUntil([&] { return Clock::now() - first >= std::chrono::milliseconds(700); }, 5));
    const Clock::time_point second = RaiseChange();
    // The refresh after the first change does not stand in for one after the second.
    ASSERT_TRUE(RunUntil([&] { return !snapshots.empty() && Between(second, snapshots.back()) >= 1.4; }, 10))
        << "no refresh 1.4 s or more after the second change";
    EXPECT_GE(Between(first, snapshots.front()), 1.4) << "the first change's refresh came early";
    EXPECT_LE(Between(second, snapshots.back()), 1.5 + 1.0);
}

} // namespace
} // namespace Quorvane
