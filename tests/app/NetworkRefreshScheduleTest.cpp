// The main window's pending network refreshes on a clock of the test's own: every change is
// reflected by a snapshot 1.5 s after it and at most one grain (0.1 s) later, and a flood costs
// few snapshots. The schedule is the one the window made, so its delay and grain are the window's.
#include "app/MainWindow.h"
#include "app/NetworkRefreshSchedule.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "tests/app/MainWindowTestPeer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace Quorvane {
namespace {

using namespace std::chrono_literals;
using Clock = NetworkRefreshSchedule::Clock;

const Clock::time_point T0 = Clock::time_point{} + 1000s;

// An empty copy of the schedule of a window over fakes; the window is made once.
NetworkRefreshSchedule Schedule()
{
    static const NetworkRefreshSchedule windowSchedule = [] {
        QTemporaryDir folder;
        QuorvaneTest::FakeWorld world;
        MainWindow window(world.Environment(folder.filePath("window_settings.json").toStdString()));
        return MainWindowTestPeer(window).Refreshes();
    }();
    return windowSchedule;
}

TEST(NetworkRefreshSchedule, OneChangeIsDueExactlyAfterTheDelay)
{
    auto schedule = Schedule();
    EXPECT_FALSE(schedule.NextDue());
    schedule.Add(T0);
    ASSERT_TRUE(schedule.NextDue());
    EXPECT_EQ(*schedule.NextDue(), T0 + 1500ms);
    EXPECT_FALSE(schedule.TakeDue(T0 + 1499ms));
    EXPECT_TRUE(schedule.TakeDue(T0 + 1500ms));
    EXPECT_FALSE(schedule.NextDue());
    EXPECT_FALSE(schedule.TakeDue(T0 + 5s));
}

TEST(NetworkRefreshSchedule, ChangesWithinAGrainShareTheLastOnesTime)
{
    struct Case {
        std::vector<Clock::duration> changes;
        std::vector<Clock::duration> runs;
    };
    const Case cases[] = {
        {{0ms, 40ms, 99ms}, {1599ms}},          // one batch, run when its last is due
        {{0ms, 100ms}, {1500ms, 1600ms}},       // a grain apart: two batches
        {{0ms, 60ms, 120ms}, {1560ms, 1620ms}}, // a batch is measured from its first change
        {{0ms, 3s}, {1500ms, 4500ms}},
    };
    for (const Case& c : cases) {
        auto schedule = Schedule();
        for (auto at : c.changes)
            schedule.Add(T0 + at);
        std::vector<Clock::duration> runs;
        while (auto due = schedule.NextDue()) {
            EXPECT_TRUE(schedule.TakeDue(*due));
            runs.push_back(*due - T0);
        }
        EXPECT_EQ(runs, c.runs) << "first case run at " << (runs.empty() ? -1 : runs[0].count());
    }
}

TEST(NetworkRefreshSchedule, OverdueBatchesRunAsOneSnapshot)
{
    auto schedule = Schedule();
    for (int i = 0; i < 5; ++i)
        schedule.Add(T0 + i * 200ms);
    EXPECT_EQ(schedule.PendingBatches(), 5u);
    // The thread was busy until well after the fourth was due: one snapshot serves four.
    EXPECT_TRUE(schedule.TakeDue(T0 + 2200ms));
    EXPECT_EQ(schedule.PendingBatches(), 1u);
    EXPECT_EQ(*schedule.NextDue(), T0 + 2300ms);
}

// A flood of changes a tenth of a millisecond apart for three seconds: each change is covered
// by a snapshot taken 1.5 s to 1.6 s after it, with about ten snapshots a second.
TEST(NetworkRefreshSchedule, FloodIsServedOnTimeByFewSnapshots)
{
    auto schedule = Schedule();
    std::vector<Clock::time_point> changes;
    std::vector<Clock::time_point> snapshots;
    std::size_t mostPending = 0;
    for (auto at = T0; at < T0 + 3s; at += 100us) {
        while (auto due = schedule.NextDue()) {
            if (*due > at)
                break;
            ASSERT_TRUE(schedule.TakeDue(*due));
            snapshots.push_back(*due);
        }
        schedule.Add(at);
        changes.push_back(at);
        mostPending = std::max(mostPending, schedule.PendingBatches());
    }
    while (auto due = schedule.NextDue()) {
        ASSERT_TRUE(schedule.TakeDue(*due));
        snapshots.push_back(*due);
    }
    EXPECT_LE(snapshots.size(), 31u);
    EXPECT_LE(mostPending, 17u) << "the pending list grows with the rate of changes";
    std::size_t next = 0;
    for (auto change : changes) {
        while (next < snapshots.size() && snapshots[next] < change + 1500ms)
            ++next;
        ASSERT_LT(next, snapshots.size()) << "a change was never reflected";
        EXPECT_LE(snapshots[next] - change, 1600ms);
    }
}

} // namespace
} // namespace Quorvane
