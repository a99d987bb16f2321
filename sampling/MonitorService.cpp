#include "sampling/MonitorService.h"

#include "platform/LocalClock.h"
#include "platform/MemoryStatus.h"
#include "sampling/NetworkSnapshot.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>
#include <unordered_set>

namespace Quorvane {

namespace {

// The network gauge's scale: the fastest total seen, never below the floor, fading slowly
// when the traffic stays well below it so that one burst does not hold the gauge down for good.
constexpr double NetworkScaleFloor = 1250000.0; // 10 Mbit/s in bytes per second
constexpr double NetworkScaleIdleFade = 0.999;  // per reading without traffic
constexpr double NetworkScaleLowFade = 0.995;   // per reading of traffic under the low share
constexpr double NetworkScaleLowShare = 0.5;    // of the scale
// The interface list is fetched again on the local clock's marks of this many seconds.
constexpr int NetworkInstancesPeriodSeconds = 5;

int LocalSecondNow()
{
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(Platform::GetLocalNow()).time_since_epoch().count();
    return static_cast<int>(((seconds % 60) + 60) % 60);
}

} // namespace

MonitorService::MonitorService() : MonitorService(Platform::SystemCounterSource(), LocalSecondNow) {}

MonitorService::MonitorService(std::shared_ptr<Platform::CounterSource> counterSource, LocalSecondClock localSecond)
    : _counterSource(std::move(counterSource)), _localSecond(std::move(localSecond))
{
    // Without a disk counter (a container without block devices) the disk reads 0, so the
    // window still starts.
    try {
        _diskCounter = _counterSource->OpenCounter("PhysicalDisk", "% Disk Time", "_Total");
    } catch (const std::exception&) {
        _diskCounter.reset();
    }
    _netCounters.clear();
    _maxObservedSpeed = NetworkScaleFloor;
    InitializeCpuCounter();
    RefreshNetworkInstances();
}

void MonitorService::InitializeCpuCounter()
{
    try {
        _cpuCounter = _counterSource->OpenCounter("Processor", "% Processor Time", "_Total");
    } catch (const std::exception&) {
        _cpuCounter.reset();
    }
}

void MonitorService::DropVanishedNetCounters(const std::vector<std::string>& listed)
{
    const std::unordered_set<std::string_view> present(listed.begin(), listed.end());
    for (auto& [name, counter] : _netCounters) {
        if (present.count(name) == 0) {
            counter->Close();
            counter.reset();
        }
    }
    std::erase_if(_netCounters, [](const auto& entry) { return !entry.second; });
}

void MonitorService::RefreshNetworkInstances()
{
    // A failure ends the refresh; the counters added before it stay. Counters of interfaces
    // that are no longer listed go, so that churning interfaces leave nothing behind.
    try {
        const std::vector<std::string> names = _counterSource->GetInstanceNames("Network Interface");
        DropVanishedNetCounters(names);
        std::unordered_set<std::string> held;
        for (const auto& entry : _netCounters)
            held.insert(entry.first);
        for (const std::string& name : names) {
            if (name.find("Loopback") != std::string::npos || name.find("Pseudo") != std::string::npos ||
                held.count(name) != 0)
                continue;
            _netCounters.emplace_back(name, _counterSource->OpenCounter("Network Interface", "Bytes Total/sec", name));
            held.insert(name);
        }
    } catch (const std::exception&) {
    }
}

float MonitorService::GetCpuUsage()
{
    try {
        if (!_cpuCounter)
            return 0.0f;
        return _cpuCounter->NextValue();
    } catch (const std::exception&) {
        InitializeCpuCounter();
        return 0.0f;
    }
}

bool MonitorService::GlobalMemoryStatusEx(MEMORYSTATUSEX& lpBuffer)
{
    return Platform::GlobalMemoryStatusEx(&lpBuffer) != 0;
}

float MonitorService::GetMemoryUsage()
{
    return GetMemoryUsage(&MonitorService::GlobalMemoryStatusEx);
}

float MonitorService::GetMemoryUsage(const MemoryStatusCall& globalMemoryStatusEx)
{
    MEMORYSTATUSEX status{};
    status.Initialize();
    if (!globalMemoryStatusEx(status))
        return 0.0f;
    // Some container views of /proc report more available than total memory, or no total at
    // all: none of that is memory in use, and a total of 0 has no share.
    if (status.ullTotalPhys == 0)
        return 0.0f;
    const std::uint64_t used = status.ullTotalPhys - std::min(status.ullAvailPhys, status.ullTotalPhys);
    return static_cast<float>(static_cast<double>(used) / static_cast<double>(status.ullTotalPhys) * 100.0);
}

float MonitorService::GetDiskUsage()
{
    // A disk that cannot be read this second reads 0, as the processor does.
    float value = 0.0f;
    try {
        if (!_diskCounter)
            return 0.0f;
        value = _diskCounter->NextValue();
    } catch (const std::exception&) {
        return 0.0f;
    }
    return value > 100.0f ? 100.0f : value;
}

float MonitorService::GetNetworkUsage()
{
    if (_localSecond() % NetworkInstancesPeriodSeconds == 0)
        RefreshNetworkInstances();

    double total = 0.0;
    for (auto& [name, counter] : _netCounters) {
        try {
            total += static_cast<double>(counter->NextValue());
        } catch (const std::exception&) {
            // An interface that is gone adds nothing and is read again next time.
        }
    }

    if (total <= 0.0) {
        _maxObservedSpeed *= NetworkScaleIdleFade;
        return 0.0f;
    }
    if (total > _maxObservedSpeed)
        _maxObservedSpeed = total;
    else if (total < _maxObservedSpeed * NetworkScaleLowShare)
        _maxObservedSpeed *= NetworkScaleLowFade;
    if (_maxObservedSpeed < NetworkScaleFloor)
        _maxObservedSpeed = NetworkScaleFloor;

    const float value = static_cast<float>(total / _maxObservedSpeed * 100.0);
    return value > 100.0f ? 100.0f : value;
}

NetworkInfo MonitorService::GetNetworkInfo()
{
    return TakeNetworkSnapshot(DefaultSnapshotSources());
}

void MonitorService::Dispose()
{
    if (_cpuCounter)
        _cpuCounter->Close();
    if (_diskCounter)
        _diskCounter->Close();
    for (auto& [name, counter] : _netCounters)
        counter->Close();
    _netCounters.clear();
}

} // namespace Quorvane
