/*
 * Runs WindowSettingsContext::Deserialize over tables of byte strings that must give a record and
 * byte strings that must throw std::runtime_error, and checks the exact bytes Serialize writes.
 * Deserialize returns X and Y (0 where a member is missing) or no record for a literal null.
 * Accepted inputs include byte-order-marked UTF-16 and UTF-32, any member order, repeated names
 * and the int32 range ends. Rejected inputs include non-objects, non-integer numbers, out-of-range
 * values, comments, stray NULs and doubled marks. Serialize output must read back to the same
 * values.
 */
#include "app/WindowSettingsContext.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Quorvane::WindowSettings;
using Quorvane::WindowSettingsContext;
using namespace std::string_literals;

namespace {

// The ASCII text in UTF-16 or UTF-32, after the given byte-order mark.
std::string Widen(const std::string& mark, const std::string& text, int width, bool bigEndian)
{
    // Each ASCII byte becomes width bytes: the character sits in the last byte for big-endian and
    // the first for little-endian, and the rest are NUL. For example, 'X' at width 2 gives "\0X"
    // big-endian and "X\0" little-endian.
    std::string out = mark;
    for (char c : text)
        for (int i = 0; i < width; ++i)
            out += (i == (bigEndian ? width - 1 : 0)) ? c : '\0';
    return out;
}

std::string Nested(int arrays)
{
    // Nested(63) gives the object plus 63 arrays, which is 64 levels and accepted. Nested(64)
    // gives 65 levels and must be rejected.
    return R"({"X":3,"deep":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

const std::string Simple = R"({"X":1,"Y":2})";

struct Accepted {
    const char* name;
    std::string bytes;
    int32_t x, y;
};

// Names are case-sensitive, so "x" and "y" leave both values at 0. In the UTF-16 pair case, byte
// 14 is the first "_" after the 2-byte mark and six 2-byte characters, and the two "_" units are
// replaced by a high and a low surrogate in little-endian order.
const Accepted accepted[] = {
    {"empty object", "{}", 0, 0},
    {"whitespace around", " \t\r\n{ \"X\" : 3 }\r\n ", 3, 0},
    {"lower-case names are other members", R"({"x":5,"y":6})", 0, 0},
    {"Y before X", R"({"Y":-20,"X":100})", 100, -20},
    {"extra nested members", R"({"X":1,"Z":{"a":[1,{"b":null}],"X":9},"W":[true,"s",1.5],"Y":2})", 1, 2},
    {"repeated X takes the last", R"({"X":1,"X":7})", 7, 0},
    {"range ends", R"({"X":-2147483648,"Y":2147483647})", INT32_MIN, INT32_MAX},
    {"minus zero", R"({"X":-0})", 0, 0},
    {"escaped name", R"({"\u0058":4})", 4, 0},
    {"UTF-8 mark", "\xEF\xBB\xBF" + Simple, 1, 2},
    {"UTF-16 LE mark", Widen("\xFF\xFE", Simple, 2, false), 1, 2},
    {"UTF-16 BE mark", Widen("\xFE\xFF", Simple, 2, true), 1, 2},
    {"UTF-32 LE mark", Widen("\xFF\xFE\0\0"s, Simple, 4, false), 1, 2},
    {"UTF-32 BE mark", Widen("\0\0\xFE\xFF"s, Simple, 4, true), 1, 2},
    {"UTF-16 pair in a skipped member",
     Widen("\xFF\xFE", R"({"n":"__","X":1})", 2, false).replace(14, 4, "\x3D\xD8\x00\xDE"s), 1, 0},
    {"64 levels", Nested(63), 3, 0},
};

// "1.0" is rejected even though its value is whole, so only integer tokens count. In "lone
// surrogate", byte 14 is the "_" after the big-endian mark, replaced by one high surrogate with no
// low one after it. A NUL is rejected anywhere: before the value, after it, or after trailing
// whitespace.
const std::pair<const char*, std::string> rejected[] = {
    {"empty", ""},
    {"only whitespace", "  \r\n"},
    {"top-level array", "[]"},
    {"top-level string", R"("{}")"},
    {"top-level number", "1"},
    {"top-level true", "true"},
    {"top-level false", "false"},
    {"fraction", R"({"X":1.5})"},
    {"fraction of zero", R"({"X":1.0})"},
    {"exponent", R"({"Y":1e2})"},
    {"quoted number", R"({"X":"1"})"},
    {"null value", R"({"X":null})"},
    {"true value", R"({"Y":true})"},
    {"false value", R"({"X":false})"},
    {"object value", R"({"X":{}})"},
    {"array value", R"({"Y":[1]})"},
    {"above the range", R"({"X":2147483648})"},
    {"below the range", R"({"Y":-2147483649})"},
    {"beyond 64 bits", R"({"X":99999999999999999999})"},
    {"leading zero", R"({"X":01})"},
    {"trailing comma", R"({"X":1,})"},
    {"block comment", R"({"X":1}/*c*/)"},
    {"line comment", "// c\n{}"},
    {"text after the brace", R"({"X":1} x)"},
    {"second value", "{}{}"},
    {"unclosed", R"({"X":1)"},
    {"65 levels", Nested(64)},
    {"UTF-16 without a mark", Widen("", Simple, 2, false)},
    {"odd UTF-16 length", Widen("\xFF\xFE", Simple, 2, false) + "\x20"},
    {"lone surrogate", Widen("\xFE\xFF", R"({"n":"_"})", 2, true).replace(14, 2, "\xD8\x00"s)},
    {"invalid UTF-8", "{\"n\":\"\xC3\x28\"}"},
    {"NUL then garbage after the value", Simple + "\0garbage"s},
    {"NUL after trailing whitespace", Simple + "\r\n\0"s},
    {"only a NUL", "\0"s},
    {"NUL before the value", "\0"s + Simple},
    {"UTF-16 NUL unit after the value", Widen("\xFF\xFE", Simple, 2, false) + "\0\0x\0"s},
    {"UTF-32 NUL unit after the value", Widen("\0\0\xFE\xFF"s, Simple, 4, true) + "\0\0\0\0"s},
    {"second UTF-8 mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + Simple},
    {"second mark of null", "\xEF\xBB\xBF\xEF\xBB\xBFnull"},
    {"UTF-16 mark twice", "\xFF\xFE" + Widen("\xFF\xFE", Simple, 2, false)},
    {"UTF-32 mark twice", "\xFF\xFE\0\0"s + Widen("\xFF\xFE\0\0"s, Simple, 4, false)},
};

} // namespace

TEST(WindowSettingsContext, AcceptedContents)
{
    for (const Accepted& c : accepted) {
        std::optional<WindowSettings> settings;
        // An accepted case that throws fails here with its name and stops the test.
        ASSERT_NO_THROW(settings = WindowSettingsContext::Default().Deserialize(c.bytes)) << c.name;
        ASSERT_TRUE(settings) << c.name;
        EXPECT_EQ(settings->X, c.x) << c.name;
        EXPECT_EQ(settings->Y, c.y) << c.name;
    }
}

TEST(WindowSettingsContext, NullGivesNoRecord)
{
    // Whitespace around null, or a UTF-8 mark before it, still gives no record rather than an
    // error.
    for (const std::string& bytes : {"null"s, " null\r\n"s, "\xEF\xBB\xBFnull"s})
        EXPECT_FALSE(WindowSettingsContext::Default().Deserialize(bytes)) << bytes;
}

TEST(WindowSettingsContext, RejectedContents)
{
    // Only std::runtime_error passes. Any other exception type, or none, fails the case.
    for (const auto& [name, bytes] : rejected)
        EXPECT_THROW(WindowSettingsContext::Default().Deserialize(bytes), std::runtime_error) << name;
}

TEST(WindowSettingsContext, WritesTheExactBytes)
{
    WindowSettings settings;
    settings.X = 100;
    settings.Y = -20;
    // Compared byte for byte, so any change to spacing, line ends or member order in Serialize
    // fails here.
    const std::string expected = "\x7B\x0D\x0A\x20\x20\x22\x58\x22\x3A\x20\x31\x30\x30\x2C\x0D\x0A"
                                 "\x20\x20\x22\x59\x22\x3A\x20\x2D\x32\x30\x0D\x0A\x7D";
    EXPECT_EQ(WindowSettingsContext::Default().Serialize(&settings), expected);
    // No record is written as "null", which Deserialize reads back as no record.
    EXPECT_EQ(WindowSettingsContext::Default().Serialize(nullptr), "null");
}

TEST(WindowSettingsContext, WrittenTextReadsBack)
{
    // The int32 ends check that both writing and reading keep the extreme values without overflow.
    for (auto [x, y] : {std::pair{0, 0}, {INT32_MIN, INT32_MAX}, {-1, 7}}) {
        WindowSettings settings;
        settings.X = x;
        settings.Y = y;
        const auto back =
            WindowSettingsContext::Default().Deserialize(WindowSettingsContext::Default().Serialize(&settings));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->X, x);
        EXPECT_EQ(back->Y, y);
    }
}
