// The adapter enumeration against the system's own tables.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>

#include <algorithm>

#include "platform/AdapterAddresses.h"

namespace Quorvane::Platform {
namespace {

bool IsDottedDecimal(const std::string& text)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return false;
    // in_addr holds the address in network order, so byte 0 is the first dotted part.
    const auto* b = reinterpret_cast<const unsigned char*>(&parsed);
    // Canonical form only: no leading zeros, four parts.
    return text ==
           std::to_string(b[0]) + '.' + std::to_string(b[1]) + '.' + std::to_string(b[2]) + '.' + std::to_string(b[3]);
}

TEST(WindowsAdapters, LoopbackCarries127001WithPrefix8)
{
    const auto adapters = GetAdaptersAddresses();
    // The loopback adapter is found by its interface type rather than by its name.
    const auto loopback = std::find_if(adapters.begin(), adapters.end(),
                                       [](const Adapter& a) { return a.IfType == IfTypeSoftwareLoopback; });
    ASSERT_NE(loopback, adapters.end());
    const auto& addresses = loopback->UnicastAddresses;
    const auto local = std::find_if(addresses.begin(), addresses.end(),
                                    [](const UnicastAddress& u) { return u.Address.Text == "127.0.0.1"; });
    ASSERT_NE(local, addresses.end());
    EXPECT_EQ(local->Address.Family, AddressFamily::IPv4);
    // The prefix length is optional. Comparing it with an optional holding 8 also fails when no
    // prefix is present.
    EXPECT_EQ(local->OnLinkPrefixLength, std::optional<std::uint8_t>(8));
}

TEST(WindowsAdapters, EveryAddressInCanonicalFormAndEveryAdapterOfTheInterfaceTable)
{
    const auto adapters = GetAdaptersAddresses();
    for (const Adapter& adapter : adapters) {
        // Every failure inside this loop is tagged with the adapter's name.
        SCOPED_TRACE(adapter.Name);
        for (const auto& unicast : adapter.UnicastAddresses)
            if (unicast.Address.Family == AddressFamily::IPv4) {
                EXPECT_TRUE(IsDottedDecimal(unicast.Address.Text)) << unicast.Address.Text;
                if (unicast.OnLinkPrefixLength) {
                    EXPECT_LE(*unicast.OnLinkPrefixLength, 32);
                }
            }
        // Gateways and DNS servers are checked alike, through pointers to both lists. Only IPv4
        // entries are checked, since IPv6 text has no dotted form.
        for (const auto* list : {&adapter.GatewayAddresses, &adapter.DnsServerAddresses})
            for (const auto& address : *list)
                if (address.Family == AddressFamily::IPv4) {
                    EXPECT_TRUE(IsDottedDecimal(address.Text)) << address.Text;
                }
    }
    // Each interface the system reports as up is in the list with that status.
    MIB_IF_TABLE2* table = nullptr;
    // GetIfTable2 allocates the table, and FreeMibTable releases it once the loop is done.
    ASSERT_EQ(GetIfTable2(&table), static_cast<DWORD>(NO_ERROR));
    for (ULONG i = 0; i < table->NumEntries; ++i) {
        const MIB_IF_ROW2& row = table->Table[i];
        // Interfaces that are not up are skipped. The adapter list may hold more entries, but each
        // up interface must appear in it, matched by index, with status Up.
        if (row.OperStatus != IfOperStatusUp)
            continue;
        const auto found = std::find_if(adapters.begin(), adapters.end(),
                                        [&](const Adapter& a) { return a.Index == row.InterfaceIndex; });
        EXPECT_NE(found, adapters.end()) << row.InterfaceIndex;
        if (found != adapters.end()) {
            EXPECT_EQ(found->Status, OperStatus::Up);
        }
    }
    FreeMibTable(table);
}

} // namespace
} // namespace Quorvane::Platform
