#pragma once
// One frame timer shared by every moving arc, so that all gauges that move in the same second
// are painted in the same frames. The timer runs only while some client still moves, and never
// past the time each client was started for: a client that keeps asking for frames (a target
// that never settles) cannot keep the timer, and the program's wake-ups, alive.
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>

namespace Quorvane {

class ArcAnimationClock {
public:
    // Called once per frame with the clock's time; returns whether it wants another frame.
    using Client = std::function<bool(qint64 now)>;
    using TimeSource = std::function<qint64()>;

    // 20 frames a second: enough for a 2 px ring that moves a few pixels per change. Every frame
    // costs a wake-up, a paint and a round trip to the display server, so fewer is lighter.
    static constexpr int FrameIntervalMs = 50;

    static ArcAnimationClock& Instance();

    [[nodiscard]] qint64 Now() const;

    // Adds (or replaces) the client under key and makes sure frames run. The client gets frames
    // until it returns false, its last one being the first frame at or after until.
    void Start(const void* key, Client client, qint64 until);
    void Stop(const void* key);

    // Runs one frame for every client; drops those that are done and stops when none is left.
    void Tick();

    [[nodiscard]] bool IsRunning() const;

    // Replaces the steady clock, for tests that step time by hand; empty restores it.
    void SetTimeSource(TimeSource source) { _timeSource = std::move(source); }

private:
    ArcAnimationClock() = default;
    QTimer& Timer();

    struct Entry {
        Client Frame;
        qint64 Until;
    };

    std::map<const void*, Entry> _clients;
    QPointer<QTimer> _timer;
    TimeSource _timeSource;
};

} // namespace Quorvane
