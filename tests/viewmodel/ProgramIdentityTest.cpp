// The program's name and version texts, from the build's identity.
#include "viewmodel/MainViewModel.h"
#include "viewmodel/ProgramIdentity.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Quorvane {
namespace {

struct VersionCase {
    unsigned major;
    unsigned minor;
    unsigned build;
    unsigned revision;
    const char* expected;
};

TEST(ProgramIdentity, VersionTextHasFourParts)
{
    const VersionCase cases[] = {
        {26, 5, 3, 0, "v26.5.3.0"},
        {1, 0, 0, 0, "v1.0.0.0"},
        {2, 10, 300, 4000, "v2.10.300.4000"},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(ProgramIdentity::VersionText(c.major, c.minor, c.build, c.revision), c.expected) << c.expected;
}

TEST(ProgramIdentity, ThisBuildShowsItsNameAndFourPartVersion)
{
    EXPECT_EQ(MainViewModel::AppName(), "Quorvane");
    EXPECT_TRUE(QRegularExpression("^v\\d+\\.\\d+\\.\\d+\\.\\d+$").match(MainViewModel::AppVersion()).hasMatch())
        << MainViewModel::AppVersion().toStdString();
}

} // namespace
} // namespace Quorvane
