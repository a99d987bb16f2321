/*
 * Keeps the links by interface index and the IPv4 address/prefix keys per interface. Reset builds
 * them from a dumped picture, and Apply updates them one message at a time. Each step reports
 * whether an address change is due and whether availability, recomputed from the links, flipped.
 * Resync replaces the state after lost messages and always reports exactly one address change.
 */
#include "platform/linux/NetworkChangeTracker.h"

#include <algorithm>

#include "platform/linux/RtNetlinkMessages.h"

namespace Quorvane::Platform {

void NetworkChangeTracker::Reset(const NetlinkPicture& picture)
{
    // Both containers are emptied, so nothing from before the picture survives; the change results
    // of the Apply calls below are ignored.
    _links.clear();
    _addresses.clear();
    for (const auto& message : picture.Links)
        ApplyLink(message);
    for (const auto& message : picture.Addresses)
        ApplyAddress(message);
    _available = AnyNonLoopbackUp();
}

NetworkChangeEvents NetworkChangeTracker::Apply(const std::string& message)
{
    NetworkChangeEvents events;
    // The message is tried as a link, then as an address, then as a default route. Because of
    // short-circuiting, one message counts at most one address change.
    if (ApplyLink(message) || ApplyAddress(message) || ParseDefaultRouteMessage(message))
        events.AddressChanges = 1;
    const bool available = AnyNonLoopbackUp();
    // The new value is compared with the one after the previous message, so only the message that
    // flips it reports an availability change.
    events.AvailabilityChanged = available != _available;
    _available = available;
    return events;
}

NetworkChangeEvents NetworkChangeTracker::Resync(const NetlinkPicture& picture)
{
    const bool wasAvailable = _available;
    Reset(picture);
    // The address change count is 1 however much the pictures differ. Availability compares the
    // value held before Reset with the new one.
    return NetworkChangeEvents{1, wasAvailable != _available};
}

bool NetworkChangeTracker::AnyNonLoopbackUp() const
{
    return std::any_of(_links.begin(), _links.end(), [](const auto& entry) {
        return !entry.second.Loopback && entry.second.Status == OperStatus::Up;
    });
}

// True when the interface's operational state changed; appearing or vanishing counts.
bool NetworkChangeTracker::ApplyLink(const std::string& message)
{
    const auto link = ParseLinkMessage(message);
    if (!link)
        return false;
    const auto known = _links.find(link->Index);
    const OperStatus before = known == _links.end() ? OperStatus::NotPresent : known->second.Status;
    if (link->Deleted) {
        // The interface's addresses go with it, so nothing is held for an interface that is gone.
        if (known != _links.end())
            _links.erase(known);
        // Keys order by index and then text, and the empty text sorts first. So lower_bound lands
        // on this interface's first address, and the loop erases that whole run.
        auto address = _addresses.lower_bound(AddressKey{link->Index, ""});
        while (address != _addresses.end() && address->first == link->Index)
            address = _addresses.erase(address);
        // Deleting an interface that was not held reports no change.
        return before != OperStatus::NotPresent;
    }
    _links[link->Index] = Link{link->Status, link->IfType == IfTypeSoftwareLoopback};
    // Any other message overwrites the entry. A newly seen interface counts as a change unless its
    // status is NotPresent.
    return before != link->Status;
}

// True when an IPv4 address was added or removed; updates of a known address are not changes.
bool NetworkChangeTracker::ApplyAddress(const std::string& message)
{
    const auto address = ParseAddressMessage(message);
    if (!address || address->Address.Address.Family != AddressFamily::IPv4)
        return false;
    const AddressKey key{address->Index, address->Address.Address.Text + "/" +
                                             std::to_string(address->Address.OnLinkPrefixLength.value_or(0))};
    if (address->Deleted)
        return _addresses.erase(key) > 0;
    // insert reports false for a key already held, so a repeated new-address message is no change.
    return _addresses.insert(key).second;
}

} // namespace Quorvane::Platform
