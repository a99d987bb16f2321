/*
 * Linux-only tests for deriving date and time separators from strftime formats, and for reading
 * them from the locale the environment names. One parameterised test feeds a date and a time
 * format to SeparatorsFromFormats and checks the separator taken from each. It is instantiated
 * over real locale formats and over formats whose gaps give no separator, where the defaults "/"
 * and ":" stand. A second test builds fi_FI.UTF-8 with localedef into a per-process folder and
 * points LOCPATH and LC_ALL at it. It then calls GetUserDateTimeSeparators, and also tries a
 * locale name that does not exist.
 */
#if defined(__linux__)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/linux/StrftimeSeparators.h"

namespace Quorvane::Platform {
namespace {

// Name labels the case in test output. Date and Time are the separators expected from DateFormat
// and TimeFormat.
struct FormatCase {
    const char* Name;
    const char* DateFormat;
    const char* TimeFormat;
    const char* Date;
    const char* Time;
};

class DateTimeSeparatorsTest : public ::testing::TestWithParam<FormatCase> {};

// Composite conversions count through their expansion: "%T" and "%r" give ":", "%F" gives "-", and
// "%D" with "%R" give "/" and ":". The modifiers O, E, - and _ are skipped, so "%Od. %-m. %EY"
// gives ". ". "%%" is a literal "%" separator. A trailing lone "%", one field only or no gap at
// all keeps the defaults.
TEST_P(DateTimeSeparatorsTest, DerivesSeparatorsFromTheLocaleFormats)
{
    const FormatCase& c = GetParam();
    const DateTimeSeparators separators = SeparatorsFromFormats(c.DateFormat, c.TimeFormat);
    EXPECT_EQ(separators.Date, c.Date);
    EXPECT_EQ(separators.Time, c.Time);
}

// Formats as glibc's locales give them for D_FMT and T_FMT.
INSTANTIATE_TEST_SUITE_P(Locales, DateTimeSeparatorsTest,
                         ::testing::Values(FormatCase{"C", "%m/%d/%y", "%H:%M:%S", "/", ":"},
                                           FormatCase{"de_DE", "%d.%m.%Y", "%T", ".", ":"},
                                           FormatCase{"fi_FI", "%d.%m.%Y", "%H.%M.%S", ".", "."},
                                           FormatCase{"en_US", "%m/%d/%Y", "%r", "/", ":"},
                                           FormatCase{"da_DK", "%d-%m-%Y", "%T", "-", ":"},
                                           FormatCase{"sv_SE", "%F", "%H:%M:%S", "-", ":"},
                                           FormatCase{"CompositeDate", "%D", "%R", "/", ":"},
                                           FormatCase{"bg_BG", "%e.%m.%Y", "%k,%M,%S", ".", ","},
                                           FormatCase{"ja_JP", "%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5",
                                                      "%H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92", "/", ":"},
                                           FormatCase{"Modifiers", "%Od. %-m. %EY", "%OH.%_M", ". ", "."},
                                           FormatCase{"PercentLiteral", "%d%%%m", "%H%%%M", "%", "%"},
                                           FormatCase{"LeadingWeekday", "%a %d %b %Y", "%I:%M %p", " ", ":"},
                                           FormatCase{"NoSeparatorKeepsDefault", "%Y%m%d", "%H%M", "/", ":"},
                                           FormatCase{"SingleFieldKeepsDefault", "%d", "%H", "/", ":"},
                                           FormatCase{"Empty", "", "", "/", ":"},
                                           FormatCase{"TrailingPercent", "%d.%", "%H:%", "/", ":"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The user's locale as the environment names it, built into a private folder.
TEST(UserDateTimeSeparatorsTest, ComeFromTheEnvironmentsTimeLocale)
{
    // Skipped only where the locale cannot be built at all: no localedef, or no sources for it.
    if (std::system("command -v localedef >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "localedef is not installed";
    // Skips when the fi_FI source that localedef needs is not installed.
    if (!std::filesystem::exists("/usr/share/i18n/locales/fi_FI"))
        GTEST_SKIP() << "no locale source /usr/share/i18n/locales/fi_FI";
    // Named by process id so that parallel runs do not share or remove each other's locale folder.
    const std::filesystem::path folder = "/tmp/qv-locale-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // stderr is joined to stdout so that localedef's complaints end up in output for the failure
    // message.
    const std::string build = "localedef -i fi_FI -f UTF-8 " + (folder / "fi_FI.UTF-8").string() + " 2>&1";
    std::string output;
    int status = -1;
    if (FILE* pipe = ::popen(build.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        // pclose gives the command's exit status. status stays -1 if popen itself failed, which
        // also counts as a failure.
        status = ::pclose(pipe);
    }
    if (status != 0) {
        // The folder is removed before FAIL, since FAIL returns from the test.
        std::filesystem::remove_all(folder);
        FAIL() << "localedef cannot build fi_FI.UTF-8: " << output;
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    ::setenv("LC_ALL", "fi_FI.UTF-8", 1);
    // With LOCPATH pointing at the built folder, fi_FI's formats "%d.%m.%Y" and "%H.%M.%S" should
    // give "." for both the date and the time.
    const DateTimeSeparators finnish = GetUserDateTimeSeparators();
    ::setenv("LC_ALL", "no_SUCH.locale", 1);
    // A locale name that cannot be found falls back to the C formats "%m/%d/%y" and "%H:%M:%S".
    const DateTimeSeparators missing = GetUserDateTimeSeparators();
    ::unsetenv("LC_ALL");
    ::unsetenv("LOCPATH");
    // The environment is restored and the folder removed before any check, so a failed expectation
    // leaves neither behind.
    std::filesystem::remove_all(folder);

    EXPECT_EQ(finnish.Date, ".");
    EXPECT_EQ(finnish.Time, ".");
    EXPECT_EQ(missing.Date, "/"); // the C locale's formats
    EXPECT_EQ(missing.Time, ":");
}

// Formats whose fields are joined by units or words, or by gaps that differ, give no
// separator of their own: "/" and ":" stand.
INSTANTIATE_TEST_SUITE_P(GapsThatAreNoSeparators, DateTimeSeparatorsTest,
                         ::testing::Values(FormatCase{"zh_CN", "%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5",
                                                      "%H\xe6\x97\xb6%M\xe5\x88\x86%S\xe7\xa7\x92", "/", ":"},
                                           FormatCase{"ko_KR", "%Y\xeb\x85\x84 %m\xec\x9b\x94 %d\xec\x9d\xbc",
                                                      "%H\xec\x8b\x9c %M\xeb\xb6\x84 %S\xec\xb4\x88", "/", ":"},
                                           FormatCase{"GapsDiffer", "%a %e.%b %Y", "%H:%M.%S", "/", ":"},
                                           FormatCase{"LetterInGap", "%d de %m de %Y", "%Hh%M", "/", ":"},
                                           FormatCase{"DigitInGap", "%d0%m0%Y", "%H1%M", "/", ":"},
                                           FormatCase{"FieldsSideBySide", "%d.%m%Y", "%H:%M%S", "/", ":"},
                                           FormatCase{"SameGapEachTime", "%Y. %m. %d.", "%I:%M:%S %p", ". ", ":"},
                                           FormatCase{"OtherConversionBetween", "%d-%A-%m", "%H.%p.%M", "/", ":"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Quorvane::Platform
#endif
