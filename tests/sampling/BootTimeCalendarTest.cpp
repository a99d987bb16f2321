#if defined(__linux__)
// The boot line in the calendar of the user's date format: locales built by localedef into a
// private folder and named by the environment.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "sampling/BootTimeText.h"

namespace Quorvane {
namespace {

using namespace std::chrono;

Platform::LocalTime At(year_month_day date, hours h, minutes m)
{
    return Platform::LocalTime{local_days{date}.time_since_epoch() + h + m};
}

class BootTimeCalendarTest : public ::testing::Test {
protected:
    // The locales are built once for the suite. Only a missing localedef or missing locale
    // sources skip the tests; a build that fails with both present fails them.
    static void SetUpTestSuite()
    {
        if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
            _skipReason = "localedef is not installed";
            return;
        }
        for (const std::string source : {"locales/th_TH", "locales/ja_JP", "charmaps/UTF-8"}) {
            const std::string path = "/usr/share/i18n/" + source;
            if (!std::filesystem::exists(path) && !std::filesystem::exists(path + ".gz")) {
                _skipReason = "no locale source " + path;
                return;
            }
        }
        std::filesystem::create_directories(Folder());
        for (const char* locale : {"th_TH", "ja_JP"})
            _buildFailure += Build(locale);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Folder()); }
    void SetUp() override
    {
        if (!_skipReason.empty())
            GTEST_SKIP() << _skipReason;
        ASSERT_TRUE(_buildFailure.empty()) << _buildFailure;
        ::setenv("LOCPATH", Folder().c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("LC_ALL");
        ::unsetenv("LOCPATH");
    }
    static std::filesystem::path Folder() { return "/tmp/qv-era-locale-" + std::to_string(::getpid()); }
    // Builds the locale into the folder; what localedef said when that failed, else nothing.
    static std::string Build(const std::string& locale)
    {
        const std::string command =
            "localedef -i " + locale + " -f UTF-8 " + (Folder() / (locale + ".UTF-8")).string() + " 2>&1";
        std::string output;
        int status = -1;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            status = ::pclose(pipe);
        }
        return status == 0 ? std::string() : "localedef cannot build " + locale + ".UTF-8: " + output + "\n";
    }
    static std::string BootLine(const char* locale, Platform::LocalTime now, std::uint64_t sinceBoot)
    {
        ::setenv("LC_ALL", locale, 1);
        return FormatBootTime(now, sinceBoot, Platform::GetUserDateTimeSeparators());
    }

    static inline std::string _skipReason;
    static inline std::string _buildFailure;
};

TEST_F(BootTimeCalendarTest, EraYearWhereTheDateFormatWritesOne)
{
    const auto may = At(2026y / 5 / 3, 8h, 15min);
    EXPECT_EQ(BootLine("th_TH.UTF-8", may, 0), "2569/05/03 08:15") << "Buddhist era: 2026 + 543";
    EXPECT_EQ(BootLine("ja_JP.UTF-8", may, 0), "2026/05/03 08:15") << "ja_JP's date format has no era";
    EXPECT_EQ(BootLine("C", may, 0), "2026/05/03 08:15");
}

TEST_F(BootTimeCalendarTest, EraYearOfTheBootDate)
{
    // Half an hour into 2026, booted an hour ago: the boot fell in 2025, era year 2568.
    const auto newYear = At(2026y / 1 / 1, 0h, 30min);
    EXPECT_EQ(BootLine("th_TH.UTF-8", newYear, 3'600'000), "2568/12/31 23:30");
}

} // namespace
} // namespace Quorvane
#endif
