// One tick's four readings next to a bare read of the /proc files they come from; the ratio of
// the two is the sampler's own cost.
#include "sampling/MonitorService.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

void TickReadings(benchmark::State& state)
{
    Quorvane::MonitorService service(Quorvane::Platform::SystemCounterSource(), [] { return 1; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.GetCpuUsage());
        benchmark::DoNotOptimize(Quorvane::MonitorService::GetMemoryUsage());
        benchmark::DoNotOptimize(service.GetDiskUsage());
        benchmark::DoNotOptimize(service.GetNetworkUsage());
    }
    service.Dispose();
}
BENCHMARK(TickReadings);

void BareProcReads(benchmark::State& state)
{
    // One read of each file a tick reads: stat, meminfo, diskstats and net/dev (which the
    // network counters share).
    const std::vector<const char*> files{"/proc/stat", "/proc/meminfo", "/proc/diskstats", "/proc/net/dev"};
    char buffer[16384];
    for (auto _ : state) {
        for (const char* file : files) {
            const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareProcReads);

} // namespace

BENCHMARK_MAIN();
