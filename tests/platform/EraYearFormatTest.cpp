#if defined(__linux__)
// Which date formats write their year in an era.
#include <gtest/gtest.h>

#include "platform/linux/StrftimeSeparators.h"

namespace Quorvane::Platform {
namespace {

TEST(EraYearFormatTest, EraModifierOnTheYear)
{
    const struct {
        const char* Format;
        bool Era;
    } cases[] = {
        {"%d/%m/%Ey", true}, // th_TH, lo_LA
        {"%EY", true},
        {"%EC %Ey", true},
        {"%EC", true},
        {"%d.%m.%_Ey", true},                                  // a flag before the modifier
        {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", false}, // ja_JP: its eras are not in D_FMT
        {"%OC%Oy\xe5\xb9\xb4%B%Od\xe6\x97\xa5", false},        // alternative digits, no era
        {"%Ex", false},                                        // the era's whole date, not a year of this pattern
        {"%Ed", false},
        {"%%Ey", false}, // a literal percent sign before "Ey"
        {"%m/%d/%y", false},
        {"%E", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritesEraYear(c.Format), c.Era) << c.Format;
}

} // namespace
} // namespace Quorvane::Platform
#endif
