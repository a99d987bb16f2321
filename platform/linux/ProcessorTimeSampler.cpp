/*
 * Reads the aggregate cpu line of <root>/proc/stat into eight tick counters, then turns two such
 * samples into the percentage of busy ticks between them. Only the _Total instance is served.
 * Another name throws CounterError when a sample is taken, as do an unreadable file and a missing
 * aggregate line.
 */
#include "platform/linux/ProcessorTimeSampler.h"

#include "platform/CounterError.h"
#include "platform/linux/ProcFile.h"

#include <string_view>

namespace Quorvane::Platform {

namespace {

// The positions of the counters within a Sample, in the order the line prints them.
enum Field { User, Nice, System, Idle, IoWait, Irq, SoftIrq, Steal };

} // namespace

ProcessorTimeSampler::ProcessorTimeSampler(std::string root, std::string instance)
    : _statPath(std::move(root) + "/proc/stat"), _instance(std::move(instance))
{
}

ProcessorTimeSampler::Sample ProcessorTimeSampler::TakeSample()
{
    if (_instance != "_Total")
        throw CounterError("no processor instance \"" + _instance + "\"");
    const std::optional<std::string> content = ReadProcFile(_statPath);
    if (!content)
        throw CounterError("cannot read " + _statPath);
    std::string_view text = *content;
    // The aggregate line must come first; the trailing space tells it apart from per-processor
    // lines such as "cpu0".
    if (text.substr(0, 4) != "cpu ")
        throw CounterError("no total processor line in " + _statPath);
    text.remove_prefix(4);
    // Older kernels print fewer fields; the missing ones count as 0.
    Sample sample{};
    // Fields past the eighth are left unread.
    for (std::uint64_t& field : sample) {
        const std::optional<std::uint64_t> value = TakeNumber(text);
        if (!value)
            break;
        field = *value;
    }
    return sample;
}

std::optional<double> ProcessorTimeSampler::Compute(const Sample& previous, const Sample& next) const
{
    // iowait and idle can step backwards on some kernels: a field that went down adds nothing.
    Sample delta{};
    for (std::size_t i = 0; i < delta.size(); ++i)
        delta[i] = next[i] > previous[i] ? next[i] - previous[i] : 0;
    // Only idle and iowait count as not busy. For example, deltas of user 30, system 10, idle 50
    // and iowait 10 give busy 40 of a total of 100, which is 40 percent.
    const double busy =
        static_cast<double>(delta[User] + delta[Nice] + delta[System] + delta[Irq] + delta[SoftIrq] + delta[Steal]);
    const double total = busy + static_cast<double>(delta[Idle] + delta[IoWait]);
    // When no tick grew between the samples, the result is nothing rather than a division by zero.
    if (total <= 0.0)
        return std::nullopt;
    return busy / total * 100.0;
}

} // namespace Quorvane::Platform
