/*
 * Add extends or opens the last batch, NextDue gives the front batch's time for a timer, and
 * TakeDue drops every batch already due.
 */
#include "app/NetworkRefreshSchedule.h"

#include <algorithm>

namespace Quorvane {

void NetworkRefreshSchedule::Add(Clock::time_point now)
{
    const Clock::time_point due = now + _delay;
    // With a delay of 2 s and a grain of 1 s, dues at 2 s and 2.5 s share one batch due at 2.5 s;
    // a due at 3.2 s opens another.
    if (!_batches.empty() && due < _batches.back().first + _grain) {
        _batches.back().due = std::max(_batches.back().due, due);
        return;
    }
    _batches.push_back({due, due});
}

std::optional<NetworkRefreshSchedule::Clock::time_point> NetworkRefreshSchedule::NextDue() const
{
    if (_batches.empty())
        return std::nullopt;
    return _batches.front().due;
}

bool NetworkRefreshSchedule::TakeDue(Clock::time_point now)
{
    bool any = false;
    while (!_batches.empty() && _batches.front().due <= now) {
        _batches.pop_front();
        any = true;
    }
    return any;
}

} // namespace Quorvane
