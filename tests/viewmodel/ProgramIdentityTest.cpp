// The program's name and version texts, from a build's identity or from none.
#include "viewmodel/MainViewModel.h"
#include "viewmodel/ProgramIdentity.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Quorvane {
namespace {

struct VersionCase {
    const char* major;
    const char* minor;
    const char* build;
    const char* revision;
    const char* expected;
};

// The result is "v" plus four dot-joined parts. Empty build and revision become 0, so
// {"1","0","",""} gives v1.0.0.0. All-empty input, or a non-numeric part such as "x" for minor,
// gives a bare "v".
TEST(ProgramIdentity, VersionTextAlwaysHasFourPartsOrNone)
{
    const VersionCase cases[] = {
        {"26", "5", "3", "0", "v26.5.3.0"},
        {"1", "0", "0", "0", "v1.0.0.0"},
        {"1", "0", "", "", "v1.0.0.0"},
        {"2", "10", "300", "4000", "v2.10.300.4000"},
        {"", "", "", "", "v"},
        {"1", "x", "0", "0", "v"},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(ProgramIdentity::VersionText(c.major, c.minor, c.build, c.revision), c.expected) << c.expected;
}

TEST(ProgramIdentity, NameFallsBackWhenTheBuildCarriesNone)
{
    EXPECT_EQ(ProgramIdentity::NameText(""), "Quorvane");
    EXPECT_EQ(ProgramIdentity::NameText("Other"), "Other");
}

TEST(ProgramIdentity, ThisBuildShowsItsNameAndFourPartVersion)
{
    EXPECT_EQ(MainViewModel::AppName(), "Quorvane");
    // Only the shape of this build's version is checked, since its numbers depend on the build.
    EXPECT_TRUE(QRegularExpression("^v\\d+\\.\\d+\\.\\d+\\.\\d+$").match(MainViewModel::AppVersion()).hasMatch())
        << MainViewModel::AppVersion().toStdString();
}

} // namespace
} // namespace Quorvane
