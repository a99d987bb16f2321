#pragma once
// The drawn share of the circle for one slice, eased towards its target. Time is passed in by
// the caller (milliseconds of any steady clock), so the motion is exact and testable.
#include <QtGlobal>

namespace Quorvane {

class ArcAnimation {
public:
    // Short enough to settle long before the next one-second reading, long enough to read as
    // motion; at the clock's frame interval this is at most five frames per change.
    static constexpr qint64 DurationMs = 250;

    ArcAnimation() = default;
    explicit ArcAnimation(double fraction) : _from(fraction), _to(fraction), _shown(fraction) {}

    // Shows fraction at once, with no motion.
    void JumpTo(double fraction);

    // Moves from what is shown now towards fraction, starting at now. The same target as the
    // current one (NaN counts as the same as NaN) changes nothing, so a repeated value never
    // restarts the motion. A target or a shown fraction that is not finite cannot be eased
    // towards: it is shown at once.
    void Retarget(double fraction, qint64 now);

    // Brings the shown fraction to time now; returns whether it is still moving.
    bool Advance(qint64 now);

    [[nodiscard]] double Shown() const { return _shown; }
    [[nodiscard]] double Target() const { return _to; }
    [[nodiscard]] bool IsMoving() const { return _moving; }
    // When the current motion arrives; it needs no frame after that.
    [[nodiscard]] qint64 EndsAt() const { return _start + DurationMs; }

    // Cubic ease-out over t in [0, 1]: fast at first, settling gently.
    [[nodiscard]] static double EaseOut(double t);

private:
    double _from = 0;
    double _to = 0;
    double _shown = 0;
    qint64 _start = 0;
    bool _moving = false;
};

} // namespace Quorvane
