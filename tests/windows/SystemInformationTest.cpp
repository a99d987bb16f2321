// Memory status, host name, uptime and the user's separators as Windows (or Wine) gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/DateTimeSeparators.h"
#include "platform/HostName.h"
#include "platform/MemoryStatus.h"
#include "platform/TickCount.h"
#include "platform/windows/RunningUnderWine.h"

namespace Quorvane::Platform {
namespace {

TEST(WindowsMemoryStatus, FillsTheRecordWhenItsLengthIs64)
{
    MEMORYSTATUSEX status{};
    status.dwLength = 64;
    ASSERT_NE(GlobalMemoryStatusEx(&status), 0);
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
    EXPECT_GT(status.ullTotalVirtual, 0u);
}

TEST(WindowsMemoryStatus, RefusesAnyOtherLength)
{
    for (std::uint32_t length : {0u, 63u, 65u}) {
        MEMORYSTATUSEX status{};
        status.dwLength = length;
        EXPECT_EQ(GlobalMemoryStatusEx(&status), 0) << length;
        EXPECT_EQ(status.ullTotalPhys, 0u) << length;
    }
}

TEST(WindowsHostName, IsTheComputersDnsHostName)
{
    char expected[256] = {};
    DWORD size = sizeof expected;
    ASSERT_TRUE(GetComputerNameExA(ComputerNameDnsHostname, expected, &size));
    const std::string name = GetHostName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(CompareStringOrdinal(std::wstring(name.begin(), name.end()).c_str(), -1,
                                   std::wstring(expected, expected + size).c_str(), -1, TRUE),
              CSTR_EQUAL)
        << name << " vs " << expected;
    EXPECT_EQ(GetHostName(), name) << "a second call, Winsock already started";
}

// Under Wine the host's own uptime is readable through the drive that maps its root.
std::optional<double> HostUptimeMilliseconds()
{
    std::FILE* file = std::fopen("Z:\\proc\\uptime", "r");
    if (file == nullptr)
        return std::nullopt;
    double seconds = 0;
    const bool read = std::fscanf(file, "%lf", &seconds) == 1;
    std::fclose(file);
    return read ? std::optional<double>(seconds * 1000.0) : std::nullopt;
}

TEST(WindowsTickCount, CountsTheMillisecondsSinceTheSystemStarted)
{
    ULONGLONG unbiased = 0; // 100 ns units since start, without time spent asleep
    ASSERT_TRUE(QueryUnbiasedInterruptTime(&unbiased));
    const std::uint64_t uptime = GetTickCount64();
    // Sleep counts in the tick count only, so it is never much below the unbiased time.
    EXPECT_GE(static_cast<double>(uptime) + 1000.0, static_cast<double>(unbiased) / 10'000.0);
    if (RunningUnderWine()) {
        const auto host = HostUptimeMilliseconds();
        ASSERT_TRUE(host.has_value()) << "the host's /proc/uptime";
        // Two readings of one quantity a moment apart: a minute covers any delay between them.
        EXPECT_NEAR(static_cast<double>(uptime), *host, 60'000.0);
    }
}

struct LocaleCase {
    const char* langPrefix;
    const char* date;
    const char* time;
};

TEST(WindowsDateTimeSeparators, FollowTheUserLocale)
{
    const DateTimeSeparators separators = GetUserDateTimeSeparators();
    EXPECT_FALSE(separators.Date.empty());
    EXPECT_FALSE(separators.Time.empty());
    if (!RunningUnderWine())
        return; // Windows: the user's own settings, unknown here
    // Wine takes the user locale from LANG.
    const char* lang = std::getenv("LANG");
    const std::string value = lang ? lang : "";
    const LocaleCase cases[] = {{"de_DE", ".", ":"}, {"en_US", "/", ":"}, {"fi_FI", ".", "."}, {"C", "/", ":"}};
    for (const LocaleCase& c : cases)
        if (value.rfind(c.langPrefix, 0) == 0) {
            EXPECT_EQ(separators.Date, c.date) << value;
            EXPECT_EQ(separators.Time, c.time) << value;
            return;
        }
    GTEST_SKIP() << "no expected separators known for LANG=" << value;
}

} // namespace
} // namespace Quorvane::Platform
