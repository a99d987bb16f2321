#if defined(__linux__)
// What the tracker holds follows the interfaces that exist: an interface that goes takes its
// addresses along, and a resync's picture replaces whatever was held before.
#include "platform/linux/NetworkChangeTracker.h"
#include "RtNetlinkMessageBuilder.h"

#include <gtest/gtest.h>

namespace Quorvane::Platform {
namespace {

using QuorvaneTest::AddressMessage;
using QuorvaneTest::LinkMessage;

constexpr std::uint32_t Address = 0xC0000200; // 192.0.2.0

TEST(NetworkChangeTrackerTest, HoldsOnlyWhatExists)
{
    NetworkChangeTracker tracker;
    tracker.Reset(
        NetlinkPicture{{LinkMessage(RTM_NEWLINK, 1, "e0")}, {AddressMessage(RTM_NEWADDR, 1, Address + 1, 24)}});
    ASSERT_EQ(tracker.Entries(), 2u);

    // Interfaces come with addresses and go without the addresses' own removal.
    for (int index = 100; index < 1100; ++index) {
        tracker.Apply(LinkMessage(RTM_NEWLINK, index, "t" + std::to_string(index)));
        tracker.Apply(AddressMessage(RTM_NEWADDR, index, Address + 10, 24));
        tracker.Apply(AddressMessage(RTM_NEWADDR, index, Address + 11, 24));
    }
    EXPECT_EQ(tracker.Entries(), 2u + 3000u);
    for (int index = 100; index < 1100; ++index)
        tracker.Apply(LinkMessage(RTM_DELLINK, index, "t" + std::to_string(index)));
    EXPECT_EQ(tracker.Entries(), 2u) << "a vanished interface's addresses are still held";

    // An address of an interface that came back is new again.
    tracker.Apply(LinkMessage(RTM_NEWLINK, 100, "t100"));
    EXPECT_EQ(tracker.Apply(AddressMessage(RTM_NEWADDR, 100, Address + 10, 24)).AddressChanges, 1);

    tracker.Resync(NetlinkPicture{{LinkMessage(RTM_NEWLINK, 2, "e1")}, {}});
    EXPECT_EQ(tracker.Entries(), 1u) << "the resync's picture replaces what was held";
}

} // namespace
} // namespace Quorvane::Platform
#endif
