/*
 * Tests TakeNetworkSnapshot against hand-built adapters and fixed sources, so every input is
 * exact. Fixed supplies a host name, zero time since boot, a fixed local time and default
 * separators, and each test then replaces only the sources it needs. One parameterized suite
 * checks which adapters count and how the IPv4 address, mask, gateway and name server lists are
 * filtered, deduplicated and ordered. Another checks the boot time text. The last tests check that
 * a failing source's exception passes through unchanged and that the default sources give a
 * plausible result on the real machine.
 */
#include <stdexcept>
#include <system_error>

#include <gtest/gtest.h>

#include "sampling/NetworkSnapshot.h"

namespace Quorvane {
namespace {

using namespace Platform;
using Texts = std::vector<std::string>;

// Builds an IPv4 unicast address with a prefix length of 24 by default; passing nullopt models an
// address reported without a mask.
UnicastAddress V4(const char* text, std::optional<std::uint8_t> prefix = 24)
{
    return UnicastAddress{IpAddress{AddressFamily::IPv4, text}, prefix};
}
// IPv6 addresses always get prefix 64; the snapshot drops them anyway, so the prefix only has to
// be present.
UnicastAddress V6(const char* text)
{
    return UnicastAddress{IpAddress{AddressFamily::IPv6, text}, 64};
}
IpAddress Ip4(const char* text)
{
    return IpAddress{AddressFamily::IPv4, text};
}
IpAddress Ip6(const char* text)
{
    return IpAddress{AddressFamily::IPv6, text};
}

// Builds an adapter with the given operational status, interface type and lists; every other field
// stays default-constructed.
Adapter Make(OperStatus status, std::uint32_t type, std::vector<UnicastAddress> unicast,
             std::vector<IpAddress> gateways = {}, std::vector<IpAddress> dns = {})
{
    Adapter adapter;
    adapter.Status = status;
    adapter.IfType = type;
    adapter.UnicastAddresses = std::move(unicast);
    adapter.GatewayAddresses = std::move(gateways);
    adapter.DnsServerAddresses = std::move(dns);
    return adapter;
}
// Shorthand for an Up Ethernet adapter, the kind every case expects to count.
Adapter Up(std::vector<UnicastAddress> unicast, std::vector<IpAddress> gateways = {}, std::vector<IpAddress> dns = {})
{
    return Make(OperStatus::Up, IfTypeEthernet, std::move(unicast), std::move(gateways), std::move(dns));
}

// Adds the hours, minutes, seconds and milliseconds to the local day, so At(2024, 5, 3, 8, 15, 0)
// is 08:15:00.000 on 3 May 2024.
LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0)
{
    using namespace std::chrono;
    return LocalTime{local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}};
}

// One source per member, in aggregate order: adapters, host name, milliseconds since boot, local
// time and separators. Because zero milliseconds have passed since boot, the boot time equals the
// local time.
SnapshotSources Fixed(std::vector<Adapter> adapters)
{
    return SnapshotSources{
        [adapters = std::move(adapters)] { return adapters; },
        [] { return std::string("host-1"); },
        [] { return std::uint64_t{0}; },
        [] { return At(2024, 5, 3, 8, 15, 0); },
        [] { return DateTimeSeparators{}; },
    };
}

// One case holds the adapters fed in and the four lists the snapshot must produce; Name becomes
// the test's name.
struct ListsCase {
    const char* Name;
    std::vector<Adapter> Adapters;
    Texts IPs, Subnets, Gateways, DNSs;
};

class SnapshotListsTest : public ::testing::TestWithParam<ListsCase> {};

TEST_P(SnapshotListsTest, TakesTheIpv4ListsOfTheActiveAdapters)
{
    const ListsCase& c = GetParam();
    const NetworkInfo info = TakeNetworkSnapshot(Fixed(c.Adapters));
    EXPECT_EQ(info.IPs, c.IPs);
    EXPECT_EQ(info.Subnets, c.Subnets);
    EXPECT_EQ(info.Gateways, c.Gateways);
    EXPECT_EQ(info.DNSs, c.DNSs);
    EXPECT_EQ(info.Host, "host-1");
    // With zero time since boot and default separators, the boot text is the fixed local time to
    // the minute in yyyy/MM/dd HH:mm form.
    EXPECT_EQ(info.Boot, "2024/05/03 08:15");
}

// Shared gateway and DNS lists for cases where they must be dropped together with their adapter.
const std::vector<IpAddress> SomeGateway{Ip4("192.0.2.1")};
const std::vector<IpAddress> SomeDns{Ip4("192.0.2.53")};

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotListsTest,
    ::testing::Values(
        ListsCase{"NoAdapter", {}, {}, {}, {}, {}},
        ListsCase{"OnlyUpCounts",
                  {Make(OperStatus::Down, IfTypeEthernet, {V4("192.0.2.1")}, SomeGateway, SomeDns),
                   Make(OperStatus::LowerLayerDown, IfTypeEthernet, {V4("192.0.2.2")}, SomeGateway, SomeDns),
                   Make(OperStatus::Unknown, IfTypeEthernet, {V4("192.0.2.3")}, SomeGateway, SomeDns),
                   Make(OperStatus::Dormant, IfTypeEthernet, {V4("192.0.2.4")}, SomeGateway, SomeDns),
                   Make(OperStatus::Testing, IfTypeEthernet, {V4("192.0.2.5")}, SomeGateway, SomeDns),
                   Make(OperStatus::NotPresent, IfTypeEthernet, {V4("192.0.2.6")}, SomeGateway, SomeDns)},
                  {},
                  {},
                  {},
                  {}},
        ListsCase{"LoopbackUpNeverCounts",
                  {Make(OperStatus::Up, IfTypeSoftwareLoopback, {V4("127.0.0.1", 8)}, SomeGateway, SomeDns)},
                  {},
                  {},
                  {},
                  {}},
        ListsCase{"TunnelsAndOtherTypesCount",
                  {Make(OperStatus::Up, IfTypeTunnel, {V4("198.51.100.1", 32)}),
                   Make(OperStatus::Up, IfTypeOther, {V4("169.254.7.9", 16)})},
                  {"198.51.100.1", "169.254.7.9"},
                  {"255.255.255.255", "255.255.0.0"},
                  {},
                  {}},
        ListsCase{
            "Ipv6OnlyAdapterKeepsIpv4GatewaysAndDns",
            {Up({V6("2001:db8::10")}, {Ip6("fe80::1"), Ip4("192.0.2.1")}, {Ip6("2001:db8::53"), Ip4("192.0.2.53")})},
            {},
            {},
            {"192.0.2.1"},
            {"192.0.2.53"}},
        ListsCase{"AddressWithoutMask",
                  {Up({V4("192.0.2.10", std::nullopt), V4("198.51.100.10", 25)})},
                  {"192.0.2.10", "198.51.100.10"},
                  {"255.255.255.128"},
                  {},
                  {}},
        ListsCase{"MaskFromEachPrefixLength",
                  {Up({V4("192.0.2.1", 0), V4("192.0.2.2", 1), V4("192.0.2.3", 23), V4("192.0.2.4", 33)})},
                  {"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4"},
                  {"0.0.0.0", "128.0.0.0", "255.255.254.0"},
                  {},
                  {}},
        ListsCase{"ThreeAddressMaskExample",
                  {Up({V4("192.0.2.10", 24), V4("198.51.100.10", 24), V4("10.1.2.3", 8)})},
                  {"192.0.2.10", "198.51.100.10", "10.1.2.3"},
                  {"255.255.255.0", "255.0.0.0"},
                  {},
                  {}},
        ListsCase{"DuplicatesAcrossAdaptersKeepFirstPlace",
                  {Up({V4("192.0.2.10")}, {Ip4("192.0.2.1")}, {Ip4("192.0.2.53"), Ip4("198.51.100.53")}),
                   Up({V4("198.51.100.10"), V4("192.0.2.10")}, {Ip4("198.51.100.1"), Ip4("192.0.2.1")},
                      {Ip4("198.51.100.53"), Ip4("192.0.2.53")})},
                  {"192.0.2.10", "198.51.100.10"},
                  {"255.255.255.0"},
                  {"192.0.2.1", "198.51.100.1"},
                  {"192.0.2.53", "198.51.100.53"}},
        ListsCase{"OrderOfDiscovery",
                  {Up({V4("198.51.100.20"), V4("198.51.100.5")}, {Ip4("198.51.100.9"), Ip4("198.51.100.1")}),
                   Make(OperStatus::Down, IfTypeEthernet, {V4("192.0.2.99")}),
                   Up({V4("192.0.2.20", 25)}, {Ip4("192.0.2.1")}, {Ip4("192.0.2.53")})},
                  {"198.51.100.20", "198.51.100.5", "192.0.2.20"},
                  {"255.255.255.0", "255.255.255.128"},
                  {"198.51.100.9", "198.51.100.1", "192.0.2.1"},
                  {"192.0.2.53"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Now minus SinceBoot milliseconds is formatted to the minute; the first separator joins the date
// parts and the second joins hour and minute.
struct BootCase {
    const char* Name;
    LocalTime Now;
    std::uint64_t SinceBoot;
    DateTimeSeparators Separators;
    const char* Boot;
};

class SnapshotBootTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(SnapshotBootTest, IsTheLocalTimeLessTheTimeSinceBootToTheMinute)
{
    const BootCase& c = GetParam();
    SnapshotSources sources = Fixed({});
    // The lambdas capture the parameter by reference, and it stays alive for the whole test body.
    sources.LocalNow = [&] { return c.Now; };
    sources.MillisecondsSinceBoot = [&] { return c.SinceBoot; };
    sources.Separators = [&] { return c.Separators; };
    EXPECT_EQ(TakeNetworkSnapshot(sources).Boot, c.Boot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotBootTest,
    ::testing::Values(BootCase{"UserSeparators",
                               At(2024, 5, 3, 10, 45, 42, 500),
                               (2 * 3600 + 30 * 60 + 30) * 1000ull,
                               {".", ":"},
                               "2024.05.03 08:15"},
                      BootCase{"SecondsTruncated", At(2024, 5, 3, 8, 16, 0, 0), 1, {"/", ":"}, "2024/05/03 08:15"},
                      BootCase{"OnTheMinute", At(2024, 5, 3, 8, 16, 0, 0), 0, {"/", ":"}, "2024/05/03 08:16"},
                      BootCase{"AcrossTheYear", At(2024, 1, 1, 0, 0, 30), 60'000, {"-", "."}, "2023-12-31 23.59"},
                      BootCase{"LeapDay", At(2024, 3, 1, 0, 30, 0), 3'600'000, {"/", ":"}, "2024/02/29 23:30"},
                      BootCase{"FourDigitYear", At(999, 7, 4, 9, 5, 0), 0, {"/", ":"}, "0999/07/04 09:05"},
                      BootCase{"LongSeparators",
                               At(2024, 5, 3, 8, 15, 0),
                               0,
                               {"\xe5\xb9\xb4", " h "},
                               "2024\xe5\xb9\xb4"
                               "05\xe5\xb9\xb4"
                               "03 08 h 15"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Neither failure is caught or wrapped, so the thrown type reaches the caller. The host name case
// has a valid adapter, so only the host source throws.
TEST(SnapshotFailureTest, AFailingSourcePassesItsExceptionUnchanged)
{
    SnapshotSources enumerationFails = Fixed({});
    enumerationFails.EnumerateAdapters = []() -> std::vector<Adapter> {
        throw std::system_error(std::make_error_code(std::errc::io_error), "enumeration");
    };
    EXPECT_THROW(TakeNetworkSnapshot(enumerationFails), std::system_error);

    SnapshotSources hostFails = Fixed({Up({V4("192.0.2.10")})});
    hostFails.HostName = []() -> std::string { throw std::runtime_error("host name"); };
    EXPECT_THROW(TakeNetworkSnapshot(hostFails), std::runtime_error);
}

// The real sources give unknown values, so only the shape is checked: a non-empty host name and a
// 16-character boot text.
TEST(SnapshotSourcesTest, DefaultSourcesTakeARealSnapshot)
{
    const NetworkInfo info = TakeNetworkSnapshot(DefaultSnapshotSources());
    EXPECT_FALSE(info.Host.empty());
    EXPECT_EQ(info.Boot.size(), 16u); // "yyyy/MM/dd HH:mm" with one-character separators here
}

} // namespace
} // namespace Quorvane
