/*
 * Tests the Windows network-change source and COM apartment entry. They cover subscribing to and
 * removing address and availability handlers, and that the shared source is one instance per
 * process. They check that a subscription registers with the system, except under Wine. They also
 * check what EnterSingleThreadedApartment returns on a new thread, on a repeated call and on an
 * already multithreaded thread.
 */
#include <gtest/gtest.h>
#include <winsock2.h> // before windows.h, which objbase.h brings
#include <objbase.h>

#include <memory>
#include <thread>

#include "platform/NetworkChange.h"
#include "platform/windows/ComApartment.h"
#include "platform/windows/WindowsNetworkChange.h"
#include "platform/windows/RunningUnderWine.h"

namespace Quorvane::Platform {
namespace {

TEST(WindowsNetworkChange, SubscriptionsAreAcceptedAndRemoved)
{
    auto change = SystemNetworkChange();
    const auto address = change->AddNetworkAddressChanged([] {});
    const auto availability = change->AddNetworkAvailabilityChanged([] {});
    EXPECT_NE(address, availability);
    change->RemoveNetworkAddressChanged(address);
    change->RemoveNetworkAvailabilityChanged(availability);
    EXPECT_EQ(change, SystemNetworkChange()) << "one instance per process";
}

TEST(WindowsNetworkChange, RegistersBothNotificationsWithTheSystem)
{
    if (RunningUnderWine())
        GTEST_SKIP() << "Wine's address and interface notifications are stubs that never fire "
                        "and may give no handle";
    WindowsNetworkChange change;
    const auto token = change.AddNetworkAddressChanged([] {});
    EXPECT_TRUE(change.RegisteredWithSystem());
    change.RemoveNetworkAddressChanged(token);
}

TEST(WindowsComApartment, ThreadBecomesSingleThreadedUnlessAlreadyMultithreaded)
{
    bool fresh = false, again = false, multithreaded = true;
    // Each case runs on a thread of its own, so its apartment state starts fresh and ends with the
    // thread.
    std::thread([&] {
        fresh = EnterSingleThreadedApartment();
        again = EnterSingleThreadedApartment();
        CoUninitialize();
        // There is one uninitialize call for each of the two entries above.
        CoUninitialize();
    }).join();
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // This thread already joined the multithreaded apartment, so the call must return false.
        multithreaded = EnterSingleThreadedApartment();
        CoUninitialize();
    }).join();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(again);
    EXPECT_FALSE(multithreaded);
}

} // namespace
} // namespace Quorvane::Platform
