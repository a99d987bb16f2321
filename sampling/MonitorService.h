#pragma once
// Takes the four load readings the window shows: processor, physical memory, disk and network
// load, each a percentage in single precision. The network reading is scaled to an adaptive
// full scale: the highest summed throughput seen lately, decaying slowly, at least 10 Mbit/s
// whenever a reading is divided by it.
#include "platform/CounterSource.h"
#include "platform/MemoryStatus.h"
#include "platform/PerformanceCounter.h"
#include "sampling/NetworkInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvane {

class MonitorService {
public:
    // The record of the memory-status call, 64 bytes with the Windows layout.
    struct MEMORYSTATUSEX : Platform::MEMORYSTATUSEX {
        void Initialize() { dwLength = sizeof(MEMORYSTATUSEX); }
    };

    // The seconds field (0 to 59) of the local time now.
    using LocalSecondClock = std::function<int()>;
    // Fills the record as GlobalMemoryStatusEx does; false on failure.
    using MemoryStatusCall = std::function<bool(MEMORYSTATUSEX&)>;

    // The machine's own counters and clock.
    MonitorService();
    MonitorService(std::shared_ptr<Platform::CounterSource> counterSource, LocalSecondClock localSecond);

    MonitorService(const MonitorService&) = delete;
    MonitorService& operator=(const MonitorService&) = delete;

    float GetCpuUsage();
    static float GetMemoryUsage();
    static float GetMemoryUsage(const MemoryStatusCall& globalMemoryStatusEx);
    float GetDiskUsage();
    float GetNetworkUsage();
    static NetworkInfo GetNetworkInfo();
    void Dispose();

    // The network reading's full scale, in bytes per second.
    double MaxObservedSpeed() const { return _maxObservedSpeed; }

private:
    using CounterPtr = std::unique_ptr<Platform::PerformanceCounter>;

    void InitializeCpuCounter();
    void RefreshNetworkInstances();
    void DropVanishedNetCounters(const std::vector<std::string>& listed);
    static bool GlobalMemoryStatusEx(MEMORYSTATUSEX& lpBuffer);

    std::shared_ptr<Platform::CounterSource> _counterSource;
    LocalSecondClock _localSecond;

    CounterPtr _cpuCounter;
    CounterPtr _diskCounter;
    std::vector<std::pair<std::string, CounterPtr>> _netCounters; // in insertion order
    double _maxObservedSpeed = 0.0;
};

static_assert(sizeof(MonitorService::MEMORYSTATUSEX) == 64);

} // namespace Quorvane
