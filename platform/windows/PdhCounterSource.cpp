#include "platform/windows/PdhCounterSource.h"

#include <windows.h>
#include <pdh.h>
#include <pdhmsg.h>

#include <cstdio>
#include <cwchar>

#include "platform/CounterError.h"
#include "platform/PerfObjectName.h"
#include "platform/SampledCounter.h"
#include "platform/windows/PdhNameLookup.h"
#include "platform/windows/PdhSampler.h"
#include "platform/windows/RunningUnderWine.h"
#include "platform/windows/WideText.h"

namespace Quorvane::Platform {
namespace {

std::wstring CounterPath(const std::string& category, const std::string& counter, const std::string& instance)
{
    std::wstring path = L"\\" + ToWide(category);
    if (!instance.empty())
        path += L"(" + ToWide(instance) + L")";
    return path + L"\\" + ToWide(counter);
}

[[noreturn]] void Fail(const std::string& category, PDH_STATUS status)
{
    char text[64];
    std::snprintf(text, sizeof text, " failed with PDH status 0x%08lX", static_cast<unsigned long>(status));
    throw CounterError("listing the instances of " + category + text);
}

// The strings of a list of zero-terminated strings that ends with an empty one.
std::vector<std::string> SplitMultiString(const std::vector<wchar_t>& list)
{
    std::vector<std::string> names;
    for (const wchar_t* name = list.data(); name < list.data() + list.size() && *name != L'\0';
         name += wcslen(name) + 1)
        names.push_back(ToUtf8(name));
    return names;
}

} // namespace

std::unique_ptr<PerformanceCounter> PdhCounterSource::OpenCounter(const std::string& category,
                                                                  const std::string& counter,
                                                                  const std::string& instance)
{
    return std::make_unique<SampledCounter<PdhSampler>>(PdhSampler(CounterPath(category, counter, instance)));
}

std::vector<std::string> PdhCounterSource::GetInstanceNames(const std::string& category)
{
    // Wine's PDH has the enumeration functions as stubs that abort the process when called.
    if (RunningUnderWine())
        throw CounterError("listing the instances of " + category + " is not supported under Wine");
    // The listing takes the object's name in the system's language; counters keep English paths.
    const std::wstring object = ListingObjectName(ToWide(category), LookUpPerfNameByIndex);
    // PDH keeps the object list it read first; refresh it so new instances show up.
    DWORD objectsLength = 0;
    ::PdhEnumObjectsW(nullptr, nullptr, nullptr, &objectsLength, PERF_DETAIL_WIZARD, TRUE);

    std::vector<wchar_t> counters, instances;
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD countersLength = static_cast<DWORD>(counters.size());
        DWORD instancesLength = static_cast<DWORD>(instances.size());
        const PDH_STATUS status = ::PdhEnumObjectItemsW(
            nullptr, nullptr, object.c_str(), counters.empty() ? nullptr : counters.data(), &countersLength,
            instances.empty() ? nullptr : instances.data(), &instancesLength, PERF_DETAIL_WIZARD, 0);
        if (status == ERROR_SUCCESS) {
            instances.resize(instancesLength);
            return SplitMultiString(instances);
        }
        if (status != static_cast<PDH_STATUS>(PDH_MORE_DATA))
            Fail(category, status);
        // The lists can grow between two calls: leave some room.
        counters.assign(countersLength + 256, L'\0');
        instances.assign(instancesLength + 256, L'\0');
    }
    Fail(category, static_cast<PDH_STATUS>(PDH_MORE_DATA));
}

std::shared_ptr<CounterSource> SystemCounterSource()
{
    static const std::shared_ptr<CounterSource> source = std::make_shared<PdhCounterSource>();
    return source;
}

} // namespace Quorvane::Platform
