#pragma once
// The subscribers of the two network notifications, called from a notification thread.
// After Remove returns, the removed handler is never called again: Remove waits for a call in
// progress on another thread. A handler may add or remove handlers from inside its call.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/NetworkChange.h"

namespace Quorvane::Platform {

enum class NetworkEvent { AddressChanged, AvailabilityChanged };

class NetworkChangeHandlers {
public:
    using Handler = INetworkChange::Handler;
    using Token = INetworkChange::Token;

    Token Add(NetworkEvent event, Handler handler);
    void Remove(NetworkEvent event, Token token);
    bool Empty() const;

    // Calls each handler of the event that is still subscribed when its turn comes. An
    // exception from a handler is dropped so that the others still run.
    void Raise(NetworkEvent event);

private:
    using HandlerMap = std::map<Token, std::shared_ptr<const Handler>>;
    HandlerMap& MapOf(NetworkEvent event);

    mutable std::mutex _mutex;
    std::condition_variable _callDone;
    HandlerMap _address;
    HandlerMap _availability;
    Token _nextToken = 1;
    bool _inCall = false;
    std::thread::id _callingThread;
};

} // namespace Quorvane::Platform
