/*
 * Fills the memory-status record from the MemTotal and MemAvailable lines of a meminfo file,
 * converting their kilobytes to bytes, and derives the load percentage from the two.
 * GlobalMemoryStatusEx does the same with /proc/meminfo.
 */
#include "platform/linux/MeminfoStatus.h"

#include "platform/linux/ProcFile.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Quorvane::Platform {

namespace {

// The value of "<key>: <number> kB" in bytes.
std::optional<std::uint64_t> FindKilobytes(std::string_view text, std::string_view key)
{
    std::string_view line;
    while (TakeLine(text, line)) {
        // A line matches only when the key is followed directly by a colon, so a longer key that
        // starts the same way is skipped. The size check keeps line[key.size()] in range.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        const std::optional<std::uint64_t> kilobytes = TakeNumber(line);
        // The first matching line decides: when its value is not a number, the result is nothing
        // and later lines are not searched.
        if (!kilobytes)
            return std::nullopt;
        return *kilobytes * 1024;
    }
    return std::nullopt;
}

} // namespace

int FillMemoryStatusFromMeminfo(const std::string& meminfoPath, MEMORYSTATUSEX* lpBuffer)
{
    if (lpBuffer == nullptr || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX))
        return 0;
    const std::optional<std::string> content = ReadProcFile(meminfoPath);
    if (!content)
        return 0;
    const std::optional<std::uint64_t> total = FindKilobytes(*content, "MemTotal");
    const std::optional<std::uint64_t> available = FindKilobytes(*content, "MemAvailable");
    if (!total || !available)
        return 0;
    lpBuffer->ullTotalPhys = *total;
    lpBuffer->ullAvailPhys = *available;
    // The load is the used share in whole percent, rounded down. For example, 8000000 total and
    // 2000000 available give 6000000 * 100 / 8000000 = 75. Available is capped at total so the
    // subtraction cannot wrap, and a zero total gives 0.
    lpBuffer->dwMemoryLoad =
        *total == 0 ? 0 : static_cast<std::uint32_t>((*total - std::min(*available, *total)) * 100 / *total);
    return 1;
}

int GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer)
{
    return FillMemoryStatusFromMeminfo("/proc/meminfo", lpBuffer);
}

} // namespace Quorvane::Platform
