#pragma once
// The system's network address-change and availability-change notifications. Handlers run on
// a notification thread of their own, never on the thread that subscribed them.
#include <functional>
#include <memory>

namespace Quorvane::Platform {

class INetworkChange {
public:
    virtual ~INetworkChange() = default;
    using Handler = std::function<void()>;
    using Token = int;
    // After Remove... returns, that handler is never called again. A handler may remove
    // itself (or any other) from inside its call.
    virtual Token AddNetworkAddressChanged(Handler handler) = 0;
    virtual void RemoveNetworkAddressChanged(Token token) = 0;
    virtual Token AddNetworkAvailabilityChanged(Handler handler) = 0;
    virtual void RemoveNetworkAvailabilityChanged(Token token) = 0;
};

// The notifications of this machine, one instance per process.
std::shared_ptr<INetworkChange> SystemNetworkChange();

} // namespace Quorvane::Platform
