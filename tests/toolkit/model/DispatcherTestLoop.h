#pragma once
// Runs the UI thread's event loop until a condition holds. The deadline only keeps a broken
// build from hanging; no test depends on how fast anything happens.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace Quorvane::Testing {

inline bool RunEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Lets a few loop turns pass, each after the given pause, so anything due would run.
inline void RunEventsFor(int turns, int pauseMilliseconds)
{
    for (int i = 0; i < turns; ++i) {
        QThread::msleep(pauseMilliseconds);
        QCoreApplication::processEvents();
    }
}

} // namespace Quorvane::Testing
