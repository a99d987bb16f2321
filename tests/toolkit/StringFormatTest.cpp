// Composite formats of one value, as the window's bindings use them.
#include "toolkit/StringFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Quorvane {
namespace {

struct FormatCase {
    const char* format;
    QVariant value;
    QString expected;
};

TEST(StringFormat, FormatsTheValueIntoTheText)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rounds halves away from zero, so 42.5 gives 43 and -0.5 gives -1, while -0.4 gives 0 with no
    // minus sign. 1e20 is written out in full, with no exponent. Doubled braces stand for literal
    // braces. A null QVariant formats as empty text, and a format with no placeholder is returned
    // unchanged.
    const FormatCase cases[] = {
        // Nearest whole number, halves away from zero; the percent sign is plain text.
        {"{0:0}%", 42.4, "42%"},
        {"{0:0}%", 42.5, "43%"},
        {"{0:0}%", 0.5, "1%"},
        {"{0:0}%", 99.5, "100%"},
        {"{0:0}%", -0.5, "-1%"},
        {"{0:0}%", -0.4, "0%"},
        {"{0:0}%", 0.0, "0%"},
        {"{0:0}%", 1e20, "100000000000000000000%"},
        {"{0:0}%", std::numeric_limits<double>::quiet_NaN(), "NaN%"},
        {"{0:0}%", inf, QStringLiteral(u"\u221E%")},
        {"{0:0}%", 7, "7%"},
        {"{0:0}%", QString("text"), "text%"},
        {"{0}:", QString("Quorvane"), "Quorvane:"},
        {"{0}:", QVariant(), ":"},
        {"{0}", 0.1, "0.1"},
        {"{{{0}}}", QString("x"), "{x}"},
        {"plain", 1.0, "plain"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatString(c.format, c.value), c.expected) << c.format << " " << c.value.toString().toStdString();
}

TEST(StringFormat, RejectsMalformedFormats)
{
    // Only index 0 is accepted, and only the format "0" or none. Other indexes, other formats,
    // unclosed or stray braces and non-numeric indexes all throw std::invalid_argument.
    for (const char* format : {"{1}", "{0:0.00}", "{0", "}", "{x}"})
        EXPECT_THROW((void)FormatString(format, 1.0), std::invalid_argument) << format;
}

} // namespace
} // namespace Quorvane
