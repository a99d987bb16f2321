/*
 * Wraps one PDH query that holds one counter given by its English path. The constructor opens and
 * checks it, TakeSample collects one raw sample, and Compute turns two samples into a value
 * through ComputePdhCounterValue with the counter's time base. Statuses that mean no data give no
 * value; other failures throw CounterError. A move hands over the query handle, so only one object
 * ever closes it.
 */
#include "platform/windows/PdhSampler.h"

#include <pdhmsg.h>
#include <winperf.h>

#include <cstdio>
#include <utility>

#include "platform/CounterError.h"
#include "platform/windows/WideText.h"

namespace Quorvane::Platform {
namespace {

// These keep the project's counter type constants equal to those of winperf.h, so the raw type PDH
// reports goes to ComputePdhCounterValue unchanged.
static_assert(PdhCounterType::CounterCounter == PERF_COUNTER_COUNTER);
static_assert(PdhCounterType::BulkCount == PERF_COUNTER_BULK_COUNT);
static_assert(PdhCounterType::CounterTimer == PERF_COUNTER_TIMER);
static_assert(PdhCounterType::CounterTimerInverse == PERF_COUNTER_TIMER_INV);
static_assert(PdhCounterType::Timer100Ns == PERF_100NSEC_TIMER);
static_assert(PdhCounterType::Timer100NsInverse == PERF_100NSEC_TIMER_INV);
static_assert(PdhCounterType::Precision100NsTimer == PERF_PRECISION_100NS_TIMER);

[[noreturn]] void Fail(const char* what, PDH_STATUS status)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s failed with PDH status 0x%08lX", what, static_cast<unsigned long>(status));
    throw CounterError(text);
}

// Statuses of a sample that has no value to give; it reads 0 rather than failing.
bool IsNoData(DWORD status)
{
    return status == static_cast<DWORD>(PDH_NO_DATA) || status == static_cast<DWORD>(PDH_CSTATUS_INVALID_DATA);
}

} // namespace

PdhSampler::PdhSampler(const std::wstring& englishPath)
{
    if (PDH_STATUS status = ::PdhOpenQueryW(nullptr, 0, &_query); status != ERROR_SUCCESS)
        Fail("PdhOpenQuery", status);
    // Adding checks the category and the counter; an instance is only looked for when sampled.
    if (PDH_STATUS status = ::PdhAddEnglishCounterW(_query, englishPath.c_str(), 0, &_counter);
        status != ERROR_SUCCESS) {
        ::PdhCloseQuery(_query);
        // The query is closed here because a constructor that throws never runs the destructor.
        Fail(("PdhAddEnglishCounter " + ToUtf8(englishPath)).c_str(), status);
    }
    // Only per-second types have a time base; the others never read it.
    if (::PdhGetCounterTimeBase(_counter, &_ticksPerSecond) != ERROR_SUCCESS)
        _ticksPerSecond = 0;
}

// The moved-from object keeps null handles, so its destructor's Close does nothing.
PdhSampler::PdhSampler(PdhSampler&& other) noexcept
    : _query(std::exchange(other._query, nullptr)),
      _counter(std::exchange(other._counter, nullptr)),
      _ticksPerSecond(other._ticksPerSecond)
{
}

PdhSampler::~PdhSampler()
{
    Close();
}

void PdhSampler::Close()
{
    if (_query != nullptr)
        ::PdhCloseQuery(_query); // closes its counter too
    // Clearing both handles makes Close safe to repeat and makes TakeSample throw afterwards.
    _query = nullptr;
    _counter = nullptr;
}

PdhSampler::Sample PdhSampler::TakeSample()
{
    if (_query == nullptr)
        throw CounterError("the counter is closed");
    // PDH_NO_DATA from the collection is let through; the counter's own CStatus decides below.
    const PDH_STATUS collected = ::PdhCollectQueryData(_query);
    if (collected != ERROR_SUCCESS && collected != static_cast<PDH_STATUS>(PDH_NO_DATA))
        Fail("PdhCollectQueryData", collected);

    Sample sample;
    DWORD type = 0;
    PDH_RAW_COUNTER raw{};
    if (PDH_STATUS status = ::PdhGetRawCounterValue(_counter, &type, &raw); status != ERROR_SUCCESS)
        Fail("PdhGetRawCounterValue", status);
    sample.type = type;
    if (raw.CStatus == PDH_CSTATUS_VALID_DATA || raw.CStatus == PDH_CSTATUS_NEW_DATA) {
        sample.hasData = true;
        sample.raw = {raw.FirstValue, raw.SecondValue};
    } else if (!IsNoData(raw.CStatus)) {
        Fail("sampling the counter", static_cast<PDH_STATUS>(raw.CStatus)); // e.g. an absent instance
    }
    return sample;
}

std::optional<double> PdhSampler::Compute(const Sample& previous, const Sample& next) const
{
    if (!previous.hasData || !next.hasData)
        return std::nullopt;
    // The type of the newer sample is used; the type of the previous one is not compared.
    const PdhCounterValue value = ComputePdhCounterValue(next.type, _ticksPerSecond, previous.raw, next.raw);
    // Status 0 makes the message end with "PDH status 0x00000000".
    if (value.Status == PdhCalculation::UnknownType)
        Fail("computing a counter of an unknown type", 0);
    if (value.Status != PdhCalculation::Value)
        return std::nullopt;
    return value.Value;
}

} // namespace Quorvane::Platform
