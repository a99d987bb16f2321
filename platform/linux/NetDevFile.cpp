/*
 * Reads <root>/proc/net/dev and keeps each line that has a colon followed by at least nine
 * numbers. For each, it keeps the trimmed interface name and the received plus sent bytes. Other
 * lines are skipped, and an unreadable file throws CounterError.
 */
#include "platform/linux/NetDevFile.h"

#include "platform/CounterError.h"
#include "platform/linux/ProcFile.h"

#include <optional>
#include <string_view>

namespace Quorvane::Platform {
namespace {

// "  name: rx-bytes packets errs drop fifo frame compressed multicast tx-bytes ..."
std::optional<NetDevLine> ParseLine(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(colon + 1);
    std::uint64_t rxBytes = 0;
    std::optional<std::uint64_t> field;
    // The first field is received bytes and the ninth is sent bytes. When the loop ends, field
    // holds the ninth, so received 1500 and sent 300 give 1800.
    for (int i = 1; i <= 9; ++i) {
        if (!(field = TakeNumber(rest)))
            return std::nullopt;
        if (i == 1)
            rxBytes = *field;
    }
    return NetDevLine{std::string(Trim(line.substr(0, colon))), rxBytes + *field};
}

} // namespace

std::vector<NetDevLine> ReadNetDev(const std::string& root)
{
    const std::string path = root + "/proc/net/dev";
    const std::optional<std::string> content = ReadProcFile(path);
    if (!content)
        throw CounterError("cannot read " + path);
    std::vector<NetDevLine> lines;
    std::string_view text = *content;
    std::string_view line;
    while (TakeLine(text, line))
        if (auto parsed = ParseLine(line))
            lines.push_back(std::move(*parsed));
    return lines;
}

} // namespace Quorvane::Platform
