/*
 * Computes a counter value from two raw samples using each type's formula. The checks on time and
 * count run before any formula, and a negative result becomes NoValue.
 */
#include "platform/PdhCounterMath.h"

namespace Quorvane::Platform {
namespace {

PdhCounterValue Value(double value)
{
    if (value < 0.0)
        return {PdhCalculation::NoValue, 0.0};
    return {PdhCalculation::Value, value};
}

// next >= previous: the exact difference, taken before the conversion to double.
double Difference(std::int64_t previous, std::int64_t next)
{
    // Subtracting as unsigned before converting keeps the difference exact. For 2^53+1 minus 2^53,
    // subtracting the doubles would give 0; this gives 1.
    return static_cast<double>(static_cast<std::uint64_t>(next) - static_cast<std::uint64_t>(previous));
}

constexpr PdhCounterValue kNoValue{PdhCalculation::NoValue, 0.0};

} // namespace

PdhCounterValue ComputePdhCounterValue(std::uint32_t counterType, std::int64_t ticksPerSecond,
                                       const PdhRawSample& previous, const PdhRawSample& next)
{
    using namespace PdhCounterType;
    // A zero or backward time base, or a count that went backwards, gives NoValue for every type.
    if (next.SecondValue <= previous.SecondValue || next.FirstValue < previous.FirstValue)
        return kNoValue;
    const double counted = Difference(previous.FirstValue, next.FirstValue);
    const double elapsed = Difference(previous.SecondValue, next.SecondValue);

    switch (counterType) {
    case CounterCounter:
    case BulkCount:
        if (ticksPerSecond <= 0)
            return kNoValue;
        // Example: 500 counts over 2,000,000 ticks at 1,000,000 ticks per second span 2 s, so the
        // value is 250 per second.
        return Value(counted / (elapsed / static_cast<double>(ticksPerSecond)));
    case CounterTimer:
    case Timer100Ns:
    case Precision100NsTimer: return Value(100.0 * counted / elapsed);
    case CounterTimerInverse:
    // Here the count is idle time. Example: 25 idle out of 100 elapsed gives 100 × (1 − 0.25) =
    // 75.
    case Timer100NsInverse: return Value(100.0 * (1.0 - counted / elapsed));
    default: return {PdhCalculation::UnknownType, 0.0};
    }
}

} // namespace Quorvane::Platform
