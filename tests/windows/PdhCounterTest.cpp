// The PDH counters of this machine. Wine's PDH knows only a constant processor counter: the
// disk and network counters and the instance listing are tested on Windows alone.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/CounterError.h"
#include "platform/CounterSource.h"
#include "platform/windows/RunningUnderWine.h"

namespace Quorvane::Platform {
namespace {

// Skips the test under Wine with a message naming what is missing. The argument is joined to the
// surrounding literals by literal concatenation, so it must itself be a string literal.
#define SKIP_UNDER_WINE(what)                                                                                          \
    if (RunningUnderWine())                                                                                            \
    GTEST_SKIP() << "Wine's PDH has no " what " (disk and network counters are missing, "                              \
                    "PdhEnumObjectItems is not implemented)"

TEST(WindowsPdh, ProcessorCounterReadsZeroFirstThenAShare)
{
    auto counter = SystemCounterSource()->OpenCounter("Processor", "% Processor Time", "_Total");
    // A rate counter first reads 0, since a rate needs two samples. The second reading must be a
    // finite, non-negative value.
    EXPECT_EQ(counter->NextValue(), 0.0f);
    const float second = counter->NextValue();
    EXPECT_TRUE(std::isfinite(second));
    EXPECT_GE(second, 0.0f);
    counter->Close();
    // After Close, reading throws CounterError instead of returning a value.
    EXPECT_THROW(counter->NextValue(), CounterError);
}

TEST(WindowsPdh, UnknownCategoryOrCounterFailsToOpen)
{
    EXPECT_THROW(SystemCounterSource()->OpenCounter("No Such Category", "% Processor Time", "_Total"), CounterError);
    EXPECT_THROW(SystemCounterSource()->OpenCounter("Processor", "No Such Counter", "_Total"), CounterError);
}

TEST(WindowsPdh, InstanceListingFailsCleanlyUnderWine)
{
    // This test runs only under Wine, where instance listing must throw CounterError.
    if (!RunningUnderWine())
        GTEST_SKIP() << "Windows lists instances (see NetworkInstancesEachGiveAByteRate)";
    EXPECT_THROW(SystemCounterSource()->GetInstanceNames("Network Interface"), CounterError);
}

TEST(WindowsPdh, DiskTimeOpensAndReadsZeroFirst)
{
    SKIP_UNDER_WINE("disk counter");
    auto counter = SystemCounterSource()->OpenCounter("PhysicalDisk", "% Disk Time", "_Total");
    EXPECT_EQ(counter->NextValue(), 0.0f);
    EXPECT_GE(counter->NextValue(), 0.0f);
}

TEST(WindowsPdh, NetworkInstancesEachGiveAByteRate)
{
    SKIP_UNDER_WINE("network counter or instance listing");
    const auto names = SystemCounterSource()->GetInstanceNames("Network Interface");
    // Every listed instance must open under its name exactly as listed. An empty list passes
    // trivially.
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto counter = SystemCounterSource()->OpenCounter("Network Interface", "Bytes Total/sec", name);
        EXPECT_EQ(counter->NextValue(), 0.0f);
        EXPECT_GE(counter->NextValue(), 0.0f);
    }
    // An unknown category fails already when its instances are listed.
    EXPECT_THROW(SystemCounterSource()->GetInstanceNames("No Such Category"), CounterError);
}

TEST(WindowsPdh, AbsentInstanceFailsWhenRead)
{
    SKIP_UNDER_WINE("network counter");
    auto counter = SystemCounterSource()->OpenCounter("Network Interface", "Bytes Total/sec", "No Such Adapter");
    // Opening an absent instance succeeds; the failure shows only at the first read.
    EXPECT_THROW(counter->NextValue(), CounterError);
}

} // namespace
} // namespace Quorvane::Platform
