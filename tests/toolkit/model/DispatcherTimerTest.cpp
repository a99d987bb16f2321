#include "toolkit/model/DispatcherTimer.h"

#include "tests/toolkit/model/DispatcherTestLoop.h"

#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Quorvane;
using Quorvane::Testing::RunEventsFor;
using Quorvane::Testing::RunEventsUntil;

namespace {

// A timer that is already due, so whatever happens next happens within a loop turn.
void StartDue(DispatcherTimer& timer)
{
    timer.SetInterval(std::chrono::milliseconds(0));
    timer.Start();
    QThread::msleep(5);
}

} // namespace

TEST(DispatcherTimer, DefaultWorkFallingDueWithATickRunsFirst)
{
    // Default work that a zero timer posts and the tick fall due in the same loop turn, the
    // work first.
    DispatcherTimer timer(DispatcherPriority::Background);
    std::string order;
    QObject::connect(&timer, &DispatcherTimer::Tick, [&] {
        order += "tick ";
        timer.Stop();
    });
    QObject context;
    QTimer::singleShot(std::chrono::milliseconds(0), &context,
                       [&] { Dispatcher::UIThread().Post([&] { order += "work "; }, DispatcherPriority::Default); });
    StartDue(timer);
    ASSERT_TRUE(RunEventsUntil([&] { return order.size() == 10; }));
    EXPECT_EQ(order, "work tick ");
}

TEST(DispatcherTimer, TicksNeverOverlapAndStopEndsThem)
{
    DispatcherTimer timer(DispatcherPriority::Background);
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    QObject::connect(&timer, &DispatcherTimer::Tick, [&] {
        deepest = std::max(deepest, ++depth);
        if (++ticks == 1)
            RunEventsFor(5, 2); // a slow handler that lets the loop run meanwhile
        if (ticks == 3)
            timer.Stop();
        --depth;
    });
    EXPECT_FALSE(timer.IsEnabled());
    StartDue(timer);
    EXPECT_TRUE(timer.IsEnabled());
    ASSERT_TRUE(RunEventsUntil([&] { return ticks == 3; }));
    RunEventsFor(5, 2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(timer.IsEnabled());
}

TEST(DispatcherTimer, StopDropsATickAlreadyQueued)
{
    // Both timers fall due in the same loop turn, so both ticks are queued before either runs.
    DispatcherTimer first(DispatcherPriority::Background);
    DispatcherTimer second(DispatcherPriority::Background);
    int ticks = 0;
    QObject::connect(&first, &DispatcherTimer::Tick, [&] { ++ticks, second.Stop(), first.Stop(); });
    QObject::connect(&second, &DispatcherTimer::Tick, [&] { ++ticks, first.Stop(), second.Stop(); });
    first.SetInterval(std::chrono::milliseconds(0));
    first.Start();
    StartDue(second);
    ASSERT_TRUE(RunEventsUntil([&] { return ticks > 0; }));
    RunEventsFor(5, 2);
    EXPECT_EQ(ticks, 1);
}

TEST(DispatcherTimer, AFailingTickDoesNotStopTheTimer)
{
    DispatcherTimer timer(DispatcherPriority::Background);
    int ticks = 0;
    QObject::connect(&timer, &DispatcherTimer::Tick, [&] {
        if (++ticks == 1)
            throw std::runtime_error("expected by the test");
        timer.Stop();
    });
    StartDue(timer);
    EXPECT_TRUE(RunEventsUntil([&] { return ticks == 2; }));
}
