/*
 * Tests that Dispatcher::UIThread() runs posted work on the Qt main thread, in priority order and
 * then in posting order, and that it keeps going after a job throws. Posted work runs only while
 * the event loop turns, so each test posts first and then spins the loop with RunEventsUntil until
 * its condition holds or the deadline passes.
 */
#include "toolkit/model/Dispatcher.h"

#include "tests/toolkit/model/DispatcherTestLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvane;
using Quorvane::Testing::RunEventsUntil;

TEST(Dispatcher, DefaultWorkRunsBeforeBackgroundWorkInPostingOrder)
{
    std::string order;
    // Each name is three characters, so all five jobs together leave exactly 15 characters in
    // order, which is the condition the loop waits for.
    auto note = [&order](const char* name) { return [&order, name] { order += name; }; };
    Dispatcher& dispatcher = Dispatcher::UIThread();
    dispatcher.Post(note("b1 "), DispatcherPriority::Background);
    dispatcher.Post(note("d1 "));
    dispatcher.Post(note("i1 "), DispatcherPriority::Input);
    dispatcher.Post(note("b2 "), DispatcherPriority::Background);
    dispatcher.Post(note("d2 "), DispatcherPriority::Default);
    ASSERT_TRUE(RunEventsUntil([&] { return order.size() == 15; }));
    // The expected order puts i1 between d1 and d2, so Input and Default work keep their posting
    // order among themselves, and both Background jobs run after them.
    EXPECT_EQ(order, "d1 i1 d2 b1 b2 ");
}

TEST(Dispatcher, WorkPostedFromAnotherThreadRunsOnTheUIThreadInOrder)
{
    std::vector<int> ran;
    bool allOnUIThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            Dispatcher::UIThread().Post([&, i] {
                allOnUIThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
                ran.push_back(i);
            });
    });
    // Joining before the loop turns means all 100 jobs are queued before any runs, so the order
    // check covers posting from another thread.
    worker.join();
    ASSERT_TRUE(RunEventsUntil([&] { return ran.size() == 100; }));
    EXPECT_TRUE(allOnUIThread);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[i], i);
}

TEST(Dispatcher, FailingWorkIsDroppedAndLaterWorkRuns)
{
    bool later = false;
    // The loop only ends early if the dispatcher absorbs this exception and the next job still
    // runs.
    Dispatcher::UIThread().Post([] { throw std::runtime_error("expected by the test"); });
    Dispatcher::UIThread().Post([&] { later = true; });
    EXPECT_TRUE(RunEventsUntil([&] { return later; }));
}
