/*
 * Runs every registered client from one repeating timer, keyed by an opaque pointer so each owner
 * holds at most one entry. Start stores the entry and starts the timer. Each Tick reads Now once,
 * hands all clients that same time, and drops any that decline another frame or have passed their
 * deadline. The timer stops once the map is empty, whether through Stop or Tick.
 */
#include "toolkit/ArcAnimationClock.h"

#include <QCoreApplication>

#include <chrono>
#include <vector>

namespace Quorvane {

ArcAnimationClock& ArcAnimationClock::Instance()
{
    // Made on first use; the private constructor makes this the only instance.
    static ArcAnimationClock clock;
    return clock;
}

qint64 ArcAnimationClock::Now() const
{
    // A set time source wins; passing an empty one to SetTimeSource makes this test false again.
    if (_timeSource)
        return _timeSource();
    using namespace std::chrono;
    // The steady clock is monotonic, so deadlines are not moved by wall-clock changes.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QTimer& ArcAnimationClock::Timer()
{
    // Owned by the application so it goes away with the event loop it belongs to.
    if (!_timer) {
        _timer = new QTimer(QCoreApplication::instance());
        _timer->setInterval(FrameIntervalMs);
        QObject::connect(_timer, &QTimer::timeout, [this] { Tick(); });
    }
    return *_timer;
}

void ArcAnimationClock::Start(const void* key, Client client, qint64 until)
{
    _clients[key] = Entry{std::move(client), until};
    // QTimer::start restarts a running timer and would push its next frame back, so it is started
    // only when idle.
    if (!Timer().isActive())
        Timer().start();
}

void ArcAnimationClock::Stop(const void* key)
{
    _clients.erase(key);
    // _timer is checked because Stop can come before any Start made it, or after the application
    // deleted it and the QPointer went null.
    if (_clients.empty() && _timer)
        _timer->stop();
}

void ArcAnimationClock::Tick()
{
    const qint64 now = Now();
    std::vector<const void*> keys;
    keys.reserve(_clients.size());
    for (const auto& entry : _clients)
        keys.push_back(entry.first);
    // A client may stop itself or others while it runs: look each one up again.
    for (const void* key : keys) {
        const auto found = _clients.find(key);
        if (found == _clients.end())
            continue;
        // Copied so the client's function stays alive while it runs, even if it erases its own
        // entry.
        const Entry entry = found->second;
        // The frame runs before the deadline check, so with Until 1000 and ticks at 980 and 1030,
        // both frames run and the entry goes after the second.
        if (!entry.Frame(now) || now >= entry.Until)
            _clients.erase(key);
    }
    if (_clients.empty() && _timer)
        _timer->stop();
}

bool ArcAnimationClock::IsRunning() const
{
    return _timer && _timer->isActive();
}

} // namespace Quorvane
