/*
 * Raises network change events from two system sources, both started by the first subscription
 * under _lifecycle. Address changes signal an auto-reset event. A pool-thread wait turns each
 * signal into OnAddressChanged, which re-arms NotifyAddrChange, raises the address event and then
 * rechecks availability. Interface changes call CheckAvailability directly. Availability is a
 * cached flag meaning "some non-loopback interface is up", guarded by _availabilityMutex, and its
 * handlers run only when that flag flips.
 */
#include "platform/windows/WindowsNetworkChange.h"

namespace Quorvane::Platform {
namespace {

// Whether any interface other than a loopback one is operationally up.
bool AnyInterfaceUp()
{
    MIB_IF_TABLE2* table = nullptr;
    // If the table cannot be read, the network counts as unavailable. The table is freed only when
    // it was obtained.
    if (::GetIfTable2(&table) != NO_ERROR)
        return false;
    bool up = false;
    for (ULONG i = 0; i < table->NumEntries && !up; ++i)
        up = table->Table[i].OperStatus == IfOperStatusUp && table->Table[i].Type != IF_TYPE_SOFTWARE_LOOPBACK;
    ::FreeMibTable(table);
    return up;
}

} // namespace

WindowsNetworkChange::~WindowsNetworkChange()
{
    // Each cancellation waits for callbacks already running, so none runs after this.
    if (_interfaceNotification != nullptr)
        ::CancelMibChangeNotify2(_interfaceNotification);
    if (_addressWait != nullptr)
        ::UnregisterWaitEx(_addressWait, INVALID_HANDLE_VALUE);
    if (_addressArmed)
        ::CancelIPChangeNotify(&_addressOverlapped);
    // The event is closed last because both the pool wait and the pending address request refer to
    // it.
    if (_addressEvent != nullptr)
        ::CloseHandle(_addressEvent);
}

INetworkChange::Token WindowsNetworkChange::AddNetworkAddressChanged(Handler handler)
{
    // Listening starts before the handler is added, so the initial availability is recorded
    // silently and only later flips are raised.
    EnsureListening();
    return _handlers.Add(NetworkEvent::AddressChanged, std::move(handler));
}

void WindowsNetworkChange::RemoveNetworkAddressChanged(Token token)
{
    _handlers.Remove(NetworkEvent::AddressChanged, token);
}

INetworkChange::Token WindowsNetworkChange::AddNetworkAvailabilityChanged(Handler handler)
{
    EnsureListening();
    return _handlers.Add(NetworkEvent::AvailabilityChanged, std::move(handler));
}

void WindowsNetworkChange::RemoveNetworkAvailabilityChanged(Token token)
{
    _handlers.Remove(NetworkEvent::AvailabilityChanged, token);
}

bool WindowsNetworkChange::RegisteredWithSystem() const
{
    std::lock_guard lock(_lifecycle);
    return _addressArmed && _addressWait != nullptr && _interfaceNotification != nullptr;
}

void WindowsNetworkChange::EnsureListening()
{
    std::lock_guard lock(_lifecycle);
    // _listening is set before the registrations are tried, so a registration that fails is not
    // retried by later subscriptions.
    if (_listening)
        return;
    _listening = true;
    {
        std::lock_guard availability(_availabilityMutex);
        // This baseline is taken before any notification can arrive, so the first
        // CheckAvailability compares against a real value.
        _available = AnyInterfaceUp();
    }
    ListenForAddresses();
    HANDLE notification = nullptr;
    // AF_UNSPEC covers IPv4 and IPv6. FALSE asks for no initial callback for the current state.
    if (::NotifyIpInterfaceChange(AF_UNSPEC, &InterfaceChanged, this, FALSE, &notification) == NO_ERROR)
        _interfaceNotification = notification;
}

// The address notification signals an event; a pool thread waits on it for every change.
void WindowsNetworkChange::ListenForAddresses()
{
    // The event is auto-reset and starts unsignalled, so each signal releases one wait callback
    // and then clears itself.
    _addressEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (_addressEvent == nullptr || !ArmAddressNotification())
        return;
    // With INFINITE and no run-once flag, the wait repeats for every signal. On failure the handle
    // is cleared so that RegisteredWithSystem reports false and the destructor skips the
    // unregister call.
    if (!::RegisterWaitForSingleObject(&_addressWait, _addressEvent, &AddressEventSignalled, this, INFINITE,
                                       WT_EXECUTEDEFAULT))
        _addressWait = nullptr;
}

bool WindowsNetworkChange::ArmAddressNotification()
{
    // Each arm starts from a zeroed OVERLAPPED that carries the shared event.
    _addressOverlapped = OVERLAPPED{};
    _addressOverlapped.hEvent = _addressEvent;
    HANDLE unused = nullptr;
    const DWORD result = ::NotifyAddrChange(&unused, &_addressOverlapped);
    // A pending request and an immediate success both count as armed.
    _addressArmed = result == ERROR_IO_PENDING || result == NO_ERROR;
    return _addressArmed;
}

void CALLBACK WindowsNetworkChange::AddressEventSignalled(void* self, BOOLEAN)
{
    static_cast<WindowsNetworkChange*>(self)->OnAddressChanged();
}

void WindowsNetworkChange::OnAddressChanged()
{
    {
        // Re-arm first, so that a change during the handlers is not missed.
        std::lock_guard lock(_lifecycle);
        // The lock is held because this rewrites _addressOverlapped and _addressArmed, which the
        // destructor path and RegisteredWithSystem read.
        ArmAddressNotification();
    }
    _handlers.Raise(NetworkEvent::AddressChanged);
    CheckAvailability();
}

VOID NETIOAPI_API_ WindowsNetworkChange::InterfaceChanged(PVOID self, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
{
    static_cast<WindowsNetworkChange*>(self)->CheckAvailability();
}

void WindowsNetworkChange::CheckAvailability()
{
    {
        // AnyInterfaceUp runs under the lock, so callbacks from both sources compare and update
        // the flag one at a time. The handlers are raised after the lock is released.
        std::lock_guard lock(_availabilityMutex);
        const bool available = AnyInterfaceUp();
        if (available == _available)
            return;
        _available = available;
    }
    _handlers.Raise(NetworkEvent::AvailabilityChanged);
}

std::shared_ptr<INetworkChange> SystemNetworkChange()
{
    // The function-local static creates one shared instance per process, on the first call.
    static const std::shared_ptr<INetworkChange> instance = std::make_shared<WindowsNetworkChange>();
    return instance;
}

} // namespace Quorvane::Platform
