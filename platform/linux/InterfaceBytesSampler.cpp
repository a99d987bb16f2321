#include "platform/linux/InterfaceBytesSampler.h"

#include "platform/CounterError.h"
#include "platform/linux/ProcFile.h"

#include <string_view>

namespace Quorvane::Platform {

namespace {

constexpr std::string_view ArphrdLoopback = "772";

struct InterfaceLine {
    std::string_view name;
    std::uint64_t rxBytes = 0;
    std::uint64_t txBytes = 0;
};

// "  name: rx-bytes packets errs drop fifo frame compressed multicast tx-bytes ..."
std::optional<InterfaceLine> ParseLine(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    InterfaceLine parsed;
    parsed.name = Trim(line.substr(0, colon));
    std::string_view rest = line.substr(colon + 1);
    std::optional<std::uint64_t> field;
    for (int i = 1; i <= 9; ++i) {
        if (!(field = TakeNumber(rest)))
            return std::nullopt;
        if (i == 1)
            parsed.rxBytes = *field;
    }
    parsed.txBytes = *field;
    return parsed;
}

std::string ReadNetDev(const std::string& root)
{
    const std::string path = root + "/proc/net/dev";
    std::optional<std::string> content = ReadProcFile(path);
    if (!content)
        throw CounterError("cannot read " + path);
    return std::move(*content);
}

} // namespace

NetDevReader::NetDevReader(std::string root, SteadyClock clock)
    : _root(std::move(root)), _clock(std::move(clock)), _indexes(_root)
{
}

const std::string& NetDevReader::Read(std::chrono::nanoseconds& readAt)
{
    const std::chrono::nanoseconds now = _clock();
    if (!_readAt || now - *_readAt >= Moment || now < *_readAt) {
        _readAt.reset();
        _content = ReadNetDev(_root);
        _readAt = now;
    }
    readAt = *_readAt;
    return _content;
}

InterfaceBytesSampler::InterfaceBytesSampler(std::shared_ptr<NetDevReader> reader, std::string instance)
    : _reader(std::move(reader)), _instance(std::move(instance))
{
}

InterfaceBytesSampler::Sample InterfaceBytesSampler::TakeSample()
{
    std::chrono::nanoseconds readAt{};
    std::string_view text = _reader->Read(readAt);
    std::string_view line;
    while (TakeLine(text, line)) {
        const std::optional<InterfaceLine> parsed = ParseLine(line);
        if (parsed && parsed->name == _instance)
            return Sample{parsed->rxBytes + parsed->txBytes, readAt, _reader->IndexOf(_instance)};
    }
    throw CounterError("no network interface \"" + _instance + "\"");
}

std::optional<double> InterfaceBytesSampler::Compute(const Sample& previous, const Sample& next) const
{
    const double seconds = std::chrono::duration<double>(next.time - previous.time).count();
    if (seconds <= 0.0 || next.index != previous.index)
        return std::nullopt;
    // Counters that went down were reset (the interface was re-created): a negative rate.
    if (next.bytes < previous.bytes)
        return -1.0;
    return static_cast<double>(next.bytes - previous.bytes) / seconds;
}

std::vector<std::string> ListNetworkInterfaces(const std::string& root)
{
    const std::string content = ReadNetDev(root);
    std::vector<std::string> names;
    std::string_view text = content;
    std::string_view line;
    while (TakeLine(text, line)) {
        const std::optional<InterfaceLine> parsed = ParseLine(line);
        if (!parsed)
            continue;
        std::string name(parsed->name);
        std::string typePath = root;
        typePath.append("/sys/class/net/").append(name).append("/type");
        const std::optional<std::string> type = ReadProcFile(typePath);
        if (type && Trim(*type) == ArphrdLoopback)
            continue;
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace Quorvane::Platform
