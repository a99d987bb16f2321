#pragma once
// The network notifications on Windows: NotifyAddrChange for address changes, waited on by the
// thread pool, and NotifyIpInterfaceChange for interface changes, from which the availability
// change is raised when "some interface other than loopback is up" flips. Both start with the
// first subscription and stay registered until the object is destroyed. Handlers run on the
// system's pool threads.
#include <winsock2.h>
#include <windows.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include <mutex>

#include "platform/NetworkChange.h"
#include "platform/NetworkChangeHandlers.h"

namespace Quorvane::Platform {

class WindowsNetworkChange final : public INetworkChange {
public:
    WindowsNetworkChange() = default;
    ~WindowsNetworkChange() override;
    WindowsNetworkChange(const WindowsNetworkChange&) = delete;
    WindowsNetworkChange& operator=(const WindowsNetworkChange&) = delete;

    Token AddNetworkAddressChanged(Handler handler) override;
    void RemoveNetworkAddressChanged(Token token) override;
    Token AddNetworkAvailabilityChanged(Handler handler) override;
    void RemoveNetworkAvailabilityChanged(Token token) override;

    // True when both registrations gave the system's handles. A registration that gives none
    // is accepted: its notification then never comes.
    bool RegisteredWithSystem() const;

private:
    void EnsureListening();
    void ListenForAddresses();
    bool ArmAddressNotification();
    void OnAddressChanged();
    void CheckAvailability();
    static void CALLBACK AddressEventSignalled(void* self, BOOLEAN timedOut);
    static VOID NETIOAPI_API_ InterfaceChanged(PVOID self, PMIB_IPINTERFACE_ROW row, MIB_NOTIFICATION_TYPE type);

    NetworkChangeHandlers _handlers;
    mutable std::mutex _lifecycle;
    bool _listening = false;
    HANDLE _addressEvent = nullptr;
    HANDLE _addressWait = nullptr;
    OVERLAPPED _addressOverlapped{};
    bool _addressArmed = false;
    HANDLE _interfaceNotification = nullptr;
    std::mutex _availabilityMutex;
    bool _available = false;
};

} // namespace Quorvane::Platform
