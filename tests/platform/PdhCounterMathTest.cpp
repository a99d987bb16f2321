/*
 * Checks ComputePdhCounterValue against a table of counter types and raw sample pairs, each row
 * giving the expected status and value, and against one pair near the top of the 64-bit range.
 * From the rows, each sample reads as {count, time}: the first field is what is counted, the
 * second is the time base. ticksPerSecond is used only by the per-second types; the timer rows
 * pass 0.
 */
#include "platform/PdhCounterMath.h"

#include <gtest/gtest.h>

namespace Quorvane::Platform {
namespace {

struct Case {
    const char* name;
    std::uint32_t type;
    std::int64_t ticksPerSecond;
    PdhRawSample previous;
    PdhRawSample next;
    PdhCalculation status;
    double value;
};

// Worked rows: 32-bit count is (40-10)/(2000/1000 s) = 15; inverse tick timer is 100·(1 - 1/10) =
// 90; precision timer is 2500/1000·100 = 250. A count difference of 15 over 10 time units would
// make the inverse read 100·(1 - 1.5) = -50, and that row expects NoValue.
const Case kCases[] = {
    // 2.5 MB in half a second of a 10 MHz tick count: 5 MB/s.
    {"bulk count per second",
     PdhCounterType::BulkCount,
     10'000'000,
     {1000, 0},
     {2'501'000, 5'000'000},
     PdhCalculation::Value,
     5'000'000.0},
    {"32-bit count per second", PdhCounterType::CounterCounter, 1000, {10, 0}, {40, 2000}, PdhCalculation::Value, 15.0},
    // Idle 2.5 s of 10 s (100 ns units): 75 % busy.
    {"inverse 100 ns timer",
     PdhCounterType::Timer100NsInverse,
     0,
     {0, 0},
     {25'000'000, 100'000'000},
     PdhCalculation::Value,
     75.0},
    {"inverse tick timer", PdhCounterType::CounterTimerInverse, 0, {5, 10}, {6, 20}, PdhCalculation::Value, 90.0},
    {"100 ns timer", PdhCounterType::Timer100Ns, 0, {0, 0}, {1, 4}, PdhCalculation::Value, 25.0},
    // Several disks busy at once: more than 100, uncapped.
    {"precision timer above 100",
     PdhCounterType::Precision100NsTimer,
     0,
     {0, 1000},
     {2500, 2000},
     PdhCalculation::Value,
     250.0},
    {"tick timer", PdhCounterType::CounterTimer, 0, {0, 0}, {3, 4}, PdhCalculation::Value, 75.0},
    {"no time elapsed", PdhCounterType::Timer100Ns, 0, {0, 50}, {10, 50}, PdhCalculation::NoValue, 0.0},
    {"time went backwards", PdhCounterType::BulkCount, 1000, {0, 50}, {10, 40}, PdhCalculation::NoValue, 0.0},
    {"count went backwards", PdhCounterType::BulkCount, 1000, {100, 0}, {10, 1000}, PdhCalculation::NoValue, 0.0},
    {"inverse timer below zero", PdhCounterType::Timer100NsInverse, 0, {0, 0}, {15, 10}, PdhCalculation::NoValue, 0.0},
    {"per second without a time base", PdhCounterType::BulkCount, 0, {0, 0}, {10, 10}, PdhCalculation::NoValue, 0.0},
    {"unknown type", 0x40000000u, 1000, {0, 0}, {10, 10}, PdhCalculation::UnknownType, 0.0},
};

TEST(PdhCounterMath, FormulaPerCounterType)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PdhCounterValue result = ComputePdhCounterValue(c.type, c.ticksPerSecond, c.previous, c.next);
        EXPECT_EQ(result.Status, c.status);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so rows may differ from the exact
        // quotient only by rounding.
        EXPECT_DOUBLE_EQ(result.Value, c.value);
    }
}

TEST(PdhCounterMath, LargeCountersKeepTheirExactDifference)
{
    // Far up the 64-bit range a double cannot hold either count, but their difference is exact.
    const PdhRawSample previous{0x7000000000000001, 0};
    // At this magnitude adjacent doubles are 1024 apart, so converting each count before
    // subtracting could not give 4097. 1,000,000 ticks at 1,000,000 per second is 1 s, so the rate
    // is the plain difference, and EXPECT_EQ demands it exactly.
    const PdhRawSample next{0x7000000000000001 + 4097, 1'000'000};
    const auto result = ComputePdhCounterValue(PdhCounterType::BulkCount, 1'000'000, previous, next);
    ASSERT_EQ(result.Status, PdhCalculation::Value);
    EXPECT_EQ(result.Value, 4097.0);
}

} // namespace
} // namespace Quorvane::Platform
