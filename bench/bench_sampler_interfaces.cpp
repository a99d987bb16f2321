// One tick's network reading (and the five-second interface listing) against the live kernel,
// in private network namespaces holding 10, 100, 1000 and 3000 veth interfaces. "per_interface"
// is the time per interface: it stays flat when the cost grows linearly with their number.
// Needs root and ip(8); the namespaces are the process's own and go with it.
#include "platform/linux/LinuxCounterSource.h"
#include "sampling/MonitorService.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// The namespace the process started in, where each benchmark returns.
int HomeNamespace()
{
    static const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    return home;
}

// A namespace with `count` interfaces (veth pairs, all down), made once per count and kept
// open by its descriptor; -1 when it cannot be made.
int NamespaceWith(int count)
{
    static std::map<int, int> made;
    if (auto found = made.find(count); found != made.end())
        return found->second;
    int fd = -1;
    if (HomeNamespace() >= 0 && ::unshare(CLONE_NEWNET) == 0) {
        if (FILE* ip = ::popen("ip -batch - >/dev/null", "w")) {
            for (int pair = 0; pair < count / 2; ++pair)
                std::fprintf(ip, "link add qa%d type veth peer name qb%d\n", pair, pair);
            if (::pclose(ip) == 0)
                fd = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        }
        ::setns(HomeNamespace(), CLONE_NEWNET);
    }
    return made[count] = fd;
}

// Runs the benchmark's loop inside the namespace, one second of the sampler's clock apart.
void NetworkReading(benchmark::State& state, int localSecond)
{
    const int count = static_cast<int>(state.range(0));
    const int ns = NamespaceWith(count);
    if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0) {
        state.SkipWithError("needs root and ip(8) to make network namespaces with veth interfaces");
        return;
    }
    auto now = std::make_shared<std::chrono::nanoseconds>(0);
    {
        auto source = std::make_shared<Quorvane::Platform::LinuxCounterSource>("", [now] { return *now; });
        Quorvane::MonitorService service(source, [localSecond] { return localSecond; });
        for (auto _ : state) {
            *now += 1s;
            benchmark::DoNotOptimize(service.GetNetworkUsage());
        }
        service.Dispose();
    }
    state.counters["per_interface"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ::setns(HomeNamespace(), CLONE_NEWNET);
}

// A tick between the listings, and a tick on a five-second mark, which lists the interfaces too.
void TickReading(benchmark::State& state)
{
    NetworkReading(state, 1);
}
void TickReadingWithListing(benchmark::State& state)
{
    NetworkReading(state, 0);
}
BENCHMARK(TickReading)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickReadingWithListing)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
