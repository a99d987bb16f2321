#include "platform/windows/PictureSeparator.h"

#include <gtest/gtest.h>

namespace Quorvane::Platform {
namespace {

TEST(PictureSeparator, TextBetweenTheFirstTwoFields)
{
    const struct {
        const wchar_t* picture;
        const wchar_t* fields;
        const wchar_t* separator;
    } cases[] = {
        {L"dd.MM.yyyy", L"dMy", L"."},
        {L"M/d/yyyy", L"dMy", L"/"},
        {L"yyyy-MM-dd", L"dMy", L"-"},
        {L"d. M. yyyy", L"dMy", L". "},
        {L"dd'/'MM'/'yyyy", L"dMy", L"/"}, // quoted literal
        {L"'Day' dd-MM", L"dMy", L"-"},    // field letters inside quotes are text
        {L"HH:mm:ss", L"hHms", L":"},
        {L"tt h:mm:ss", L"hHms", L":"}, // the designator before the hour is no field
        {L"H.mm", L"hHms", L"."},
        {L"HH\\hmm", L"hHms", L"h"}, // escaped letter
        {L"yyyy", L"dMy", L""},      // one field: nothing separates
        {L"", L"dMy", L""},
        {L"ddMMyyyy", L"dMy", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureSeparator(c.picture, c.fields), c.separator) << c.picture;
}

} // namespace
} // namespace Quorvane::Platform
