#pragma once
// The pending network refreshes: each change asks for a snapshot a fixed delay after it. A
// flood of changes must not cost a timer or a snapshot each, so refreshes falling due within
// one grain of the first of them form a batch that runs once, when its last one falls due;
// batches that are overdue together run as one snapshot too. No refresh runs early, none
// later than one grain after its time (while the thread is free), and at most one batch
// starts per grain, so the pending list stays short whatever the rate of changes.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

namespace Quorvane {

class NetworkRefreshSchedule {
public:
    using Clock = std::chrono::steady_clock;

    NetworkRefreshSchedule(Clock::duration delay, Clock::duration grain) : _delay(delay), _grain(grain) {}

    // A change seen at `now`.
    void Add(Clock::time_point now);
    // When the next snapshot is due; none while nothing is pending.
    [[nodiscard]] std::optional<Clock::time_point> NextDue() const;
    // Takes every batch due at `now` or before; true when there was one, served by one snapshot.
    bool TakeDue(Clock::time_point now);
    [[nodiscard]] std::size_t PendingBatches() const { return _batches.size(); }
    void Clear() { _batches.clear(); }

private:
    struct Batch {
        Clock::time_point first; // the due time that opened the batch
        Clock::time_point due;   // the latest due time it holds
    };

    Clock::duration _delay;
    Clock::duration _grain;
    std::deque<Batch> _batches;
};

} // namespace Quorvane
