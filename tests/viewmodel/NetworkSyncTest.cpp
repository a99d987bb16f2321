// Copying a network snapshot into the view model: the texts through the setters, the lists
// rebuilt only when they differ.
#include "EventLog.h"
#include "MainViewModelTestPeer.h"
#include "sampling/NetworkInfo.h"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using Lines = std::vector<std::string>;
using Strings = std::vector<std::string>;

// One table row. It holds the list's contents before the call, the data handed to UpdateList and
// the notifications expected, each written as "reset" or "add <index> <item>". The name becomes
// the test's suffix.
struct UpdateListCase {
    const char* name;
    Strings before;
    Strings newData;
    Lines expected;
};

class UpdateList : public ::testing::TestWithParam<UpdateListCase> {};

TEST_P(UpdateList, RebuildsOnAnyDifferenceAndLeavesEqualListsAlone)
{
    const UpdateListCase& c = GetParam();
    StringList list;
    for (const auto& item : c.before)
        list.Add(QString::fromStdString(item));
    Lines lines;
    // The handler is connected only after the list is filled, so the setup's Add calls are not
    // logged. Any change that is not a reset is written in the add form, from its Index and
    // NewItem.
    list.CollectionChanged.Connect([&](const CollectionChange<QString>& change) {
        lines.push_back(change.Action == CollectionChangeAction::Reset
                            ? "reset"
                            : "add " + std::to_string(change.Index) + " " + change.NewItem->toStdString());
    });

    MainViewModelTestPeer::UpdateList(list, c.newData);

    EXPECT_EQ(lines, c.expected);
    Strings after;
    for (const QString& item : list)
        after.push_back(item.toStdString());
    // Whatever notifications were raised, the list must end equal to newData. Together with the
    // expected lines, this shows that a rebuild is one reset followed by one add per item, in
    // order.
    EXPECT_EQ(after, c.newData);
}

// OtherOrder and CaseDiffers show that the comparison goes by position and exact text. The same
// items in another order, or items differing only in letter case, still cause a full rebuild.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateList,
    ::testing::Values(
        UpdateListCase{"Equal", {"192.0.2.1", "192.0.2.2"}, {"192.0.2.1", "192.0.2.2"}, {}},
        UpdateListCase{"BothEmpty", {}, {}, {}},
        UpdateListCase{"OtherOrder",
                       {"192.0.2.1", "192.0.2.2"},
                       {"192.0.2.2", "192.0.2.1"},
                       {"reset", "add 0 192.0.2.2", "add 1 192.0.2.1"}},
        UpdateListCase{"EmptiedList", {"192.0.2.1"}, {}, {"reset"}},
        UpdateListCase{
            "FilledFromEmpty", {}, {"192.0.2.1", "198.51.100.1"}, {"reset", "add 0 192.0.2.1", "add 1 198.51.100.1"}},
        UpdateListCase{
            "OneMore", {"192.0.2.1"}, {"192.0.2.1", "192.0.2.9"}, {"reset", "add 0 192.0.2.1", "add 1 192.0.2.9"}},
        UpdateListCase{"CaseDiffers", {"fe80::a"}, {"FE80::A"}, {"reset", "add 0 FE80::A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every field is filled and every list has at least one entry, so syncing onto a new model changes
// each property. The host name is given as UTF-8 bytes and is checked below as the decoded
// QString.
NetworkInfo FullSnapshot()
{
    NetworkInfo info;
    info.Host = "h\xC3\xB6st"; // UTF-8 "höst"
    info.IPs = {"192.0.2.10"};
    info.Subnets = {"255.255.255.0"};
    info.Gateways = {"192.0.2.1"};
    info.DNSs = {"198.51.100.53", "198.51.100.54"};
    info.Boot = "2026/05/03 08:15";
    return info;
}

TEST(SyncNetworkInfo, CopiesTextsThenListsInOrder)
{
    MainViewModel vm;
    Testing::EventLog log(vm);
    vm.SyncNetworkInfo(FullSnapshot());

    // The two texts come first, each as changing then changed. Then Ip, Subnet, Gateway and Dns
    // follow in that order, each reset and refilled item by item.
    EXPECT_EQ(log.Lines,
              (Lines{"changing HostName", "changed HostName", "changing BootTime", "changed BootTime", "reset Ip",
                     "add Ip 0 192.0.2.10", "reset Subnet", "add Subnet 0 255.255.255.0", "reset Gateway",
                     "add Gateway 0 192.0.2.1", "reset Dns", "add Dns 0 198.51.100.53", "add Dns 1 198.51.100.54"}));
    EXPECT_EQ(vm.HostName(), QStringLiteral(u"h\u00F6st"));
    EXPECT_EQ(vm.BootTime(), "2026/05/03 08:15");
}

TEST(SyncNetworkInfo, SnapshotEqualToTheStoredStateRaisesNothing)
{
    MainViewModel vm;
    vm.SyncNetworkInfo(FullSnapshot());
    // The log is attached only after the first sync, so it sees just the second, identical one.
    Testing::EventLog log(vm);
    vm.SyncNetworkInfo(FullSnapshot());
    EXPECT_EQ(log.Lines, Lines{});
}

TEST(SyncNetworkInfo, EmptySnapshotOnANewModelRaisesNothing)
{
    MainViewModel vm;
    Testing::EventLog log(vm);
    // This passes only if a new model's texts and lists already equal those of an empty
    // NetworkInfo.
    vm.SyncNetworkInfo(NetworkInfo{});
    EXPECT_EQ(log.Lines, Lines{});
}

} // namespace
} // namespace Quorvane
