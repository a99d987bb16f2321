// The window's two clocks seen from outside, on the monotonic clock: the tick that takes a
// reading every second, and the network refresh 1.5 s after each change notification. Timers
// are never early, so the lower bounds are exact; the upper bounds leave a loaded two-core
// machine room and still tell 0.8 s from 1 s and 2 s from 1.5 s.
#include "app/MainWindow.h"
#include "tests/app/FakeMainWindowEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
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

// The timer re-arms only after a tick's handler has returned, so no interval between two
// readings is shorter than the tick's; a loaded machine only makes them longer.
TEST_F(MainWindowTiming, TicksOncePerSecond)
{
    const Clock::time_point started = Clock::now();
    auto window = MakeWindow();
    constexpr std::size_t Intervals = 5;
    ASSERT_TRUE(RunUntil([&] { return readings.size() > Intervals; }, 20)) << readings.size() << " readings in 20 s";
    EXPECT_GE(Between(started, readings.front()), 0.995) << "the first reading waits for the first tick";
    double shortest = Between(readings[0], readings[1]);
    for (std::size_t i = 1; i < Intervals; ++i)
        shortest = std::min(shortest, Between(readings[i], readings[i + 1]));
    EXPECT_GE(shortest, 0.995);
    const double mean = Between(readings.front(), readings[Intervals]) / Intervals;
    EXPECT_LE(mean, 1.25) << "the ticks fall behind one second";
}

// No refresh comes before 1.5 s; lateness is only ever added, so the median of several
// changes stays near 1.5 s however late one or two of them are.
TEST_F(MainWindowTiming, RefreshComesOneAndAHalfSecondsAfterAChange)
{
    auto window = MakeWindow();
    std::vector<double> delays;
    for (int change = 0; change < 5; ++change) {
        const Clock::time_point raised = RaiseChange();
        ASSERT_TRUE(RunUntil([&] { return snapshots.size() > delays.size(); }, 10))
            << "no refresh within 10 s of change " << change;
        delays.push_back(Between(raised, snapshots.back()));
        EXPECT_GE(delays.back(), 1.5) << "change " << change << " was refreshed early";
    }
    std::sort(delays.begin(), delays.end());
    EXPECT_LT(delays[delays.size() / 2], 1.8) << "median of " << delays.size() << " refreshes";
}

TEST_F(MainWindowTiming, EachChangeHasItsOwnRefreshAfterIt)
{
    auto window = MakeWindow();
    const Clock::time_point first = RaiseChange();
    ASSERT_TRUE(RunUntil([&] { return Clock::now() - first >= std::chrono::milliseconds(700); }, 5));
    const Clock::time_point second = RaiseChange();
    // The refresh after the first change does not stand in for one after the second.
    ASSERT_TRUE(RunUntil([&] { return !snapshots.empty() && Between(second, snapshots.back()) >= 1.5; }, 10))
        << "no refresh 1.5 s or more after the second change";
    EXPECT_GE(Between(first, snapshots.front()), 1.5) << "the first change's refresh came early";
    EXPECT_LE(Between(second, snapshots.back()), 1.5 + 1.0);
}

} // namespace
} // namespace Quorvane
