/*
 * Maps a category, counter and instance name onto one of three samplers, each read from a file
 * under the root, and wraps it as a sampled counter. Each request checks that the category's file
 * is readable before it checks the counter name, so a missing category is reported even for a
 * wrong counter. All network counters share one byte-count reading, which GetInstanceNames also
 * tells to look names up again.
 */
#include "platform/linux/LinuxCounterSource.h"

#include "platform/CounterError.h"
#include "platform/SampledCounter.h"
#include "platform/linux/DiskTimeSampler.h"
#include "platform/linux/InterfaceBytesSampler.h"
#include "platform/linux/ProcessorTimeSampler.h"

#include <unistd.h>

namespace Quorvane::Platform {

namespace {

constexpr const char* Processor = "Processor";
constexpr const char* PhysicalDisk = "PhysicalDisk";
constexpr const char* NetworkInterface = "Network Interface";

template <class Sampler>
std::unique_ptr<PerformanceCounter> MakeCounter(Sampler sampler)
{
    return std::make_unique<SampledCounter<Sampler>>(std::move(sampler));
}

// An exact, case-sensitive match with the one counter each category offers; e.g. "% processor
// time" is refused.
void RequireCounter(const std::string& category, const std::string& counter, const char* known)
{
    if (counter != known)
        throw CounterError("category \"" + category + "\" has no counter \"" + counter + "\"");
}

} // namespace

LinuxCounterSource::LinuxCounterSource(std::string root, SteadyClock clock)
    : _root(std::move(root)), _clock(std::move(clock)), _netCounts(std::make_shared<InterfaceByteCounts>(_root, _clock))
{
}

// A category exists where the file it is read from can be read.
void LinuxCounterSource::RequireReadable(const std::string& category, const std::string& relativePath) const
{
    // access checks read permission with the process's real user and group IDs, without opening
    // the file.
    if (::access((_root + relativePath).c_str(), R_OK) != 0)
        throw CounterError("category \"" + category + "\" does not exist on this machine");
}

std::unique_ptr<PerformanceCounter> LinuxCounterSource::OpenCounter(const std::string& category,
                                                                    const std::string& counter,
                                                                    const std::string& instance)
{
    if (category == Processor) {
        RequireReadable(category, "/proc/stat");
        RequireCounter(category, counter, "% Processor Time");
        return MakeCounter(ProcessorTimeSampler(_root, instance));
    }
    if (category == PhysicalDisk) {
        RequireReadable(category, "/proc/diskstats");
        RequireCounter(category, counter, "% Disk Time");
        return MakeCounter(DiskTimeSampler(_root, instance, _clock));
    }
    if (category == NetworkInterface) {
        RequireReadable(category, "/proc/net/dev");
        RequireCounter(category, counter, "Bytes Total/sec");
        // The shared counts mean counters sampled in one moment use one reading.
        return MakeCounter(InterfaceBytesSampler(_netCounts, instance));
    }
    throw CounterError("category \"" + category + "\" does not exist on this machine");
}

std::vector<std::string> LinuxCounterSource::GetInstanceNames(const std::string& category)
{
    if (category == Processor) {
        RequireReadable(category, "/proc/stat");
        // Only the total is offered for processors and disks.
        return {"_Total"};
    }
    if (category == PhysicalDisk) {
        RequireReadable(category, "/proc/diskstats");
        return {"_Total"};
    }
    if (category == NetworkInterface) {
        std::vector<std::string> names = ListNetworkInterfaces(_root);
        // A fresh listing may follow renames, so cached name lookups are dropped and each counter
        // looks its name up again at its next reading.
        _netCounts->ForgetNames();
        return names;
    }
    throw CounterError("category \"" + category + "\" does not exist on this machine");
}

std::shared_ptr<CounterSource> SystemCounterSource()
{
    return std::make_shared<LinuxCounterSource>();
}

} // namespace Quorvane::Platform
