#pragma once
// The value of a performance counter computed from two raw samples, by the counter-type
// formulas of the Windows performance data: a pure function, so it is the same on every system.
// Values are doubles without scaling and without a cap at 100.
#include <cstdint>
#include <optional>

namespace Quorvane::Platform {

// Counter types (the winperf values) whose formulas are known here; each needs two samples.
namespace PdhCounterType {
inline constexpr std::uint32_t CounterCounter = 0x10410400;      // count per second, 32 bits
inline constexpr std::uint32_t BulkCount = 0x10410500;           // count per second, 64 bits
inline constexpr std::uint32_t CounterTimer = 0x20410500;        // busy share of ticks
inline constexpr std::uint32_t CounterTimerInverse = 0x21410500; // idle share of ticks, inverted
inline constexpr std::uint32_t Timer100Ns = 0x20510500;          // busy share of 100 ns time
inline constexpr std::uint32_t Timer100NsInverse = 0x21510500;   // idle share, inverted
inline constexpr std::uint32_t Precision100NsTimer = 0x20570500; // busy share, own time stamp
} // namespace PdhCounterType

// One raw sample as the counter provider gives it: the counter's value and its time base
// reading (ticks, 100 ns units or the counter's own time stamp, by type).
struct PdhRawSample {
    std::int64_t FirstValue = 0;
    std::int64_t SecondValue = 0;
};

enum class PdhCalculation { Value, NoValue, UnknownType };

struct PdhCounterValue {
    PdhCalculation Status = PdhCalculation::NoValue;
    double Value = 0.0; // set when Status is Value
};

// Computes the counter's value from the previous and the next sample. ticksPerSecond is the
// counter's time base (used by the per-second types). NoValue stands for every outcome that
// reads 0: an elapsed time that is zero or negative, a count that went backwards, a negative
// result. UnknownType: no formula for this type.
PdhCounterValue ComputePdhCounterValue(std::uint32_t counterType, std::int64_t ticksPerSecond,
                                       const PdhRawSample& previous, const PdhRawSample& next);

} // namespace Quorvane::Platform
