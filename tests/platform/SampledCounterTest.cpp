/*
 * Drives SampledCounter with ScriptedSampler, which numbers its samples 1, 2, 3… and answers each
 * computation with the next result scripted by the test. The test and the sampler copy inside the
 * counter share one Log through a shared_ptr, so the test can script results, force a failed
 * sample, and afterwards read which sample pairs were computed. The cases cover how a computed
 * double becomes the float read, a failed sample, and a closed counter.
 */
#include "platform/SampledCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using Quorvane::Platform::CounterError;
using Quorvane::Platform::SampledCounter;

namespace {

// Samples are numbered; each computation returns the next scripted result and records which
// pair of samples it was given.
struct ScriptedSampler {
    using Sample = int;

    // failNext makes only the next TakeSample throw, and the number of samples taken does not
    // grow. results must hold one entry per computation.
    struct Log {
        int taken = 0;
        bool failNext = false;
        std::deque<std::optional<double>> results;
        std::vector<std::pair<int, int>> pairs;
    };
    std::shared_ptr<Log> log;

    Sample TakeSample()
    {
        if (log->failNext) {
            log->failNext = false;
            throw CounterError("instance gone");
        }
        return ++log->taken;
    }
    std::optional<double> Compute(const Sample& previous, const Sample& next) const
    {
        log->pairs.emplace_back(previous, next);
        // Each computation uses up one scripted result, in order.
        const std::optional<double> result = log->results.front();
        log->results.pop_front();
        return result;
    }
};

struct Case {
    const char* name;
    std::optional<double> computed;
    float expected;
};

class SampledCounterValues : public testing::TestWithParam<Case> {};

TEST_P(SampledCounterValues, SecondReadingIsTheComputedValueNarrowed)
{
    auto log = std::make_shared<ScriptedSampler::Log>();
    log->results = {GetParam().computed};
    SampledCounter<ScriptedSampler> counter(ScriptedSampler{log});
    EXPECT_EQ(counter.NextValue(), 0.0f) << "the first reading has no previous sample";
    const float value = counter.NextValue();
    if (std::isnan(GetParam().expected))
        EXPECT_TRUE(std::isnan(value));
    else
        EXPECT_EQ(value, GetParam().expected);
}

// Negative and absent results read 0, NaN is passed through, and values above 100 are not capped.
INSTANTIATE_TEST_SUITE_P(Results, SampledCounterValues,
                         testing::Values(Case{"plain", 37.5, 37.5f}, Case{"no_cap_at_100", 250.0, 250.0f},
                                         Case{"narrowed", 1.0 / 3.0, static_cast<float>(1.0 / 3.0)},
                                         Case{"negative_reads_0", -0.5, 0.0f},
                                         Case{"no_data_reads_0", std::nullopt, 0.0f},
                                         Case{"nan_passes", std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<float>::quiet_NaN()}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The first reading takes sample 1 and gives 0. The second pairs 1 with 2 and gives 5. The failed
// reading throws without taking a sample, so the next reading pairs 2 with 3 and gives 7, and no
// pair involving the failure is logged.
TEST(SampledCounter, FailedReadingThrowsAndKeepsThePreviousSample)
{
    auto log = std::make_shared<ScriptedSampler::Log>();
    log->results = {5.0, 7.0};
    SampledCounter<ScriptedSampler> counter(ScriptedSampler{log});
    EXPECT_EQ(counter.NextValue(), 0.0f);
    EXPECT_EQ(counter.NextValue(), 5.0f);
    log->failNext = true;
    EXPECT_THROW(counter.NextValue(), CounterError);
    EXPECT_EQ(counter.NextValue(), 7.0f);
    const std::vector<std::pair<int, int>> expected{{1, 2}, {2, 3}};
    EXPECT_EQ(log->pairs, expected);
}

// Close before any reading: NextValue throws, and taken stays 0, so no sample was requested.
TEST(SampledCounter, ClosedCounterReadsNoMore)
{
    auto log = std::make_shared<ScriptedSampler::Log>();
    SampledCounter<ScriptedSampler> counter(ScriptedSampler{log});
    counter.Close();
    EXPECT_THROW(counter.NextValue(), CounterError);
    EXPECT_EQ(log->taken, 0);
}

} // namespace
