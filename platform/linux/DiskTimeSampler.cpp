#include "platform/linux/DiskTimeSampler.h"

#include "platform/CounterError.h"
#include "platform/linux/ProcFile.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <sys/stat.h>

namespace Quorvane::Platform {

namespace {

// Moves past the digits at the start of `text`; false when there are none.
bool SkipDigits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    text.remove_prefix(n);
    return n > 0;
}

// nvmeXcYnZ: one controller's path to a multipath namespace; nvmeXnY already counts it.
bool IsControllerPath(std::string_view name)
{
    if (name.substr(0, 4) != "nvme")
        return false;
    name.remove_prefix(4);
    if (!SkipDigits(name) || name.substr(0, 1) != "c")
        return false;
    name.remove_prefix(1);
    if (!SkipDigits(name) || name.substr(0, 1) != "n")
        return false;
    name.remove_prefix(1);
    return SkipDigits(name) && name.empty();
}

// Block devices that are not physical disks even where they carry a device link.
bool IsVirtualName(const std::string& name)
{
    static constexpr std::array<std::string_view, 5> prefixes{"loop", "ram", "zram", "dm-", "md"};
    for (std::string_view prefix : prefixes)
        if (name.compare(0, prefix.size(), prefix) == 0)
            return true;
    return IsControllerPath(name);
}

// Splits "major minor name f1 ... f11 ..." into the name and field 11.
bool ParseLine(std::string_view line, std::string& name, std::uint32_t& weightedMs)
{
    std::string_view rest = line;
    if (!TakeNumber(rest) || !TakeNumber(rest))
        return false;
    rest = Trim(rest);
    const std::size_t end = rest.find_first_of(" \t");
    if (end == std::string_view::npos)
        return false;
    name.assign(rest.substr(0, end));
    rest.remove_prefix(end);
    std::optional<std::uint64_t> field;
    for (int i = 1; i <= 11; ++i)
        if (!(field = TakeNumber(rest)))
            return false;
    // The kernel keeps these milliseconds in 32 bits; they wrap.
    weightedMs = static_cast<std::uint32_t>(*field);
    return true;
}

} // namespace

DiskTimeSampler::DiskTimeSampler(std::string root, std::string instance, SteadyClock clock)
    : _root(std::move(root)), _instance(std::move(instance)), _clock(std::move(clock))
{
}

bool DiskTimeSampler::IsWholeDisk(const std::string& name)
{
    const auto known = _wholeDisk.find(name);
    if (known != _wholeDisk.end())
        return known->second;
    // Partitions have no entry of their own in /sys/block; virtual devices have no device link.
    bool whole = false;
    struct stat info {};
    if (!IsVirtualName(name) && ::lstat((_root + "/sys/block/" + name + "/device").c_str(), &info) == 0) {
        const std::optional<std::string> hidden = ReadProcFile(_root + "/sys/block/" + name + "/hidden");
        whole = !hidden || Trim(*hidden) != "1";
    }
    _wholeDisk.emplace(name, whole);
    return whole;
}

DiskTimeSampler::Sample DiskTimeSampler::TakeSample()
{
    if (_instance != "_Total")
        throw CounterError("no disk instance \"" + _instance + "\"");
    const std::string path = _root + "/proc/diskstats";
    const std::optional<std::string> content = ReadProcFile(path);
    if (!content)
        throw CounterError("cannot read " + path);
    Sample sample;
    sample.time = _clock();
    std::string_view text = *content;
    std::string_view line;
    std::string name;
    std::uint32_t weightedMs = 0;
    while (TakeLine(text, line))
        if (ParseLine(line, name, weightedMs) && IsWholeDisk(name))
            sample.weightedMs.emplace_back(name, weightedMs);
    return sample;
}

std::optional<double> DiskTimeSampler::Compute(const Sample& previous, const Sample& next) const
{
    const double elapsedMs = std::chrono::duration<double, std::milli>(next.time - previous.time).count();
    if (elapsedMs <= 0.0)
        return std::nullopt;
    // Disks that appeared or vanished between the samples have no delta and are left out.
    double busyMs = 0.0;
    int disks = 0;
    for (const auto& disk : next.weightedMs) {
        const auto before = std::find_if(previous.weightedMs.begin(), previous.weightedMs.end(),
                                         [&](const auto& entry) { return entry.first == disk.first; });
        if (before == previous.weightedMs.end())
            continue;
        busyMs += static_cast<std::uint32_t>(disk.second - before->second); // modulo 2^32
        ++disks;
    }
    if (disks == 0)
        return std::nullopt;
    return busyMs / disks / elapsedMs * 100.0;
}

} // namespace Quorvane::Platform
