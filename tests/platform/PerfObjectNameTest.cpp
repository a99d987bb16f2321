// The name a performance object's instances are listed by, with the system's lookup stood in
// for by a table: Wine's PDH does not know the network object's name.
#include "platform/PerfObjectName.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Quorvane::Platform {
namespace {

// Tests ListingObjectName and PerfNameFromBuffer with a map standing in for the name lookup. Table
// hands out a lookup that records every index it is asked for and returns nullopt for an index the
// map lacks. The tests check both the name returned and which indexes were asked, so a lookup made
// for the wrong object, or made twice, fails.
struct Table {
    std::map<std::uint32_t, std::wstring> Names;
    std::vector<std::uint32_t> Asked;
    PerfNameLookup Lookup()
    {
        return [this](std::uint32_t index) -> std::optional<std::wstring> {
            Asked.push_back(index);
            const auto found = Names.find(index);
            if (found == Names.end())
                return std::nullopt;
            return found->second;
        };
    }
};

TEST(PerfObjectNameTest, NetworkInterfaceIsListedByItsLocalisedName)
{
    // Every row is asked for index 510 only. A missing index or an empty name falls back to the
    // English name passed in.
    const struct {
        const char* Language;
        std::map<std::uint32_t, std::wstring> Names;
        std::wstring Listed;
    } cases[] = {
        {"German", {{510, L"Netzwerkschnittstelle"}}, L"Netzwerkschnittstelle"},
        {"Japanese",
         {{510, L"\x30cd\x30c3\x30c8\x30ef\x30fc\x30af \x30a4\x30f3\x30bf\x30fc\x30d5\x30a7\x30a4\x30b9"}},
         L"\x30cd\x30c3\x30c8\x30ef\x30fc\x30af \x30a4\x30f3\x30bf\x30fc\x30d5\x30a7\x30a4\x30b9"},
        {"English", {{510, L"Network Interface"}}, L"Network Interface"},
        {"NoSuchIndex", {{238, L"Processor"}}, L"Network Interface"},
        {"EmptyName", {{510, L""}}, L"Network Interface"},
    };
    for (const auto& c : cases) {
        Table table{c.Names, {}};
        EXPECT_EQ(ListingObjectName(L"Network Interface", table.Lookup()), c.Listed) << c.Language;
        EXPECT_EQ(table.Asked, std::vector<std::uint32_t>{510}) << c.Language;
    }
}

// The match is by exact text: the lower-case spelling and another object both keep the name given,
// and the lookup is never called.
TEST(PerfObjectNameTest, ObjectsWithoutAnIndexHereKeepTheirName)
{
    Table table{{{510, L"Netzwerkschnittstelle"}}, {}};
    EXPECT_EQ(ListingObjectName(L"PhysicalDisk", table.Lookup()), L"PhysicalDisk");
    EXPECT_EQ(ListingObjectName(L"network interface", table.Lookup()), L"network interface");
    EXPECT_TRUE(table.Asked.empty());
}

// The second argument is a length in characters. With 22, reading stops at the terminator; with
// 21, it stops at the length. With 4 there is no terminator, so "Netz" is returned. A zero length
// or a null buffer gives an empty name.
TEST(PerfObjectNameTest, NameIsCutAtTheFirstTerminatorWithinTheReportedLength)
{
    const wchar_t buffer[] = L"Netzwerkschnittstelle\0garbage";
    EXPECT_EQ(PerfNameFromBuffer(buffer, 22), L"Netzwerkschnittstelle") << "length with the terminator";
    EXPECT_EQ(PerfNameFromBuffer(buffer, 21), L"Netzwerkschnittstelle") << "length without it";
    EXPECT_EQ(PerfNameFromBuffer(buffer, 4), L"Netz") << "no terminator within the length";
    EXPECT_EQ(PerfNameFromBuffer(buffer, 0), L"");
    EXPECT_EQ(PerfNameFromBuffer(nullptr, 5), L"");
}

} // namespace
} // namespace Quorvane::Platform
