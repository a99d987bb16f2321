/*
 * Eases a shown fraction towards a target over DurationMs, with time supplied by the caller.
 * Retarget starts a motion from the value shown now, Advance computes the shown value at a given
 * time, and JumpTo ends any motion at once.
 */
#include "toolkit/ArcAnimation.h"

#include <algorithm>
#include <cmath>

namespace Quorvane {
namespace {

bool SameFraction(double a, double b)
{
    // NaN never equals NaN, so two NaNs are matched separately.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

void ArcAnimation::JumpTo(double fraction)
{
    _from = _to = _shown = fraction;
    _moving = false;
}

void ArcAnimation::Retarget(double fraction, qint64 now)
{
    if (SameFraction(fraction, _to))
        return;
    if (!std::isfinite(fraction) || !std::isfinite(_shown)) {
        JumpTo(fraction);
        return;
    }
    // Starting from the shown value, not the old target, lets a retarget in mid-motion continue
    // without a jump.
    _from = _shown;
    _to = fraction;
    _start = now;
    _moving = _from != _to;
}

bool ArcAnimation::Advance(qint64 now)
{
    if (!_moving)
        return false;
    // E.g. 125 ms after the start, t is 0.5 and EaseOut gives 0.875, so the shown value is 87.5%
    // of the way.
    const double t = static_cast<double>(now - _start) / static_cast<double>(DurationMs);
    if (t >= 1.0) {
        _shown = _to;
        _moving = false;
        return false;
    }
    // max keeps a time before the start from extrapolating backwards.
    _shown = _from + (_to - _from) * EaseOut(std::max(t, 0.0));
    return true;
}

double ArcAnimation::EaseOut(double t)
{
    // The clamp keeps the result within [0, 1] for any t.
    const double rest = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - rest * rest * rest;
}

} // namespace Quorvane
