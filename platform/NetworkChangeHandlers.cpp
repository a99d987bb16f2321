/*
 * Keeps the subscribers of the two notifications in two token-keyed maps under one mutex. Add
 * hands out tokens from a single counter. Raise copies the event's tokens, then re-checks each one
 * under the lock and calls it outside the lock, marking the call in progress. Remove erases first
 * and then waits on the condition variable until no call is running on another thread.
 */
#include "platform/NetworkChangeHandlers.h"

#include <vector>

namespace Quorvane::Platform {

NetworkChangeHandlers::HandlerMap& NetworkChangeHandlers::MapOf(NetworkEvent event)
{
    return event == NetworkEvent::AddressChanged ? _address : _availability;
}

NetworkChangeHandlers::Token NetworkChangeHandlers::Add(NetworkEvent event, Handler handler)
{
    std::lock_guard lock(_mutex);
    // One counter serves both maps, so a token is not reused across the two events.
    const Token token = _nextToken++;
    MapOf(event).emplace(token, std::make_shared<const Handler>(std::move(handler)));
    return token;
}

void NetworkChangeHandlers::Remove(NetworkEvent event, Token token)
{
    std::unique_lock lock(_mutex);
    MapOf(event).erase(token);
    // A handler removing from inside its own call must not wait for itself.
    _callDone.wait(lock, [this] { return !_inCall || _callingThread == std::this_thread::get_id(); });
}

bool NetworkChangeHandlers::Empty() const
{
    std::lock_guard lock(_mutex);
    return _address.empty() && _availability.empty();
}

void NetworkChangeHandlers::Raise(NetworkEvent event)
{
    // Taking a snapshot lets handlers add or remove entries without breaking the iteration.
    // Handlers added during the round wait for the next Raise.
    std::vector<Token> tokens;
    {
        std::lock_guard lock(_mutex);
        for (const auto& entry : MapOf(event))
            tokens.push_back(entry.first);
    }
    for (const Token token : tokens) {
        std::shared_ptr<const Handler> handler;
        {
            std::lock_guard lock(_mutex);
            const auto& map = MapOf(event);
            const auto found = map.find(token);
            if (found == map.end())
                continue; // removed by an earlier handler of this round
            // The shared_ptr copy keeps the handler alive if a Remove erases it from the map
            // mid-call.
            handler = found->second;
            _inCall = true;
            _callingThread = std::this_thread::get_id();
        }
        try {
            (*handler)();
        } catch (...) {
            // A subscriber's failure is its own; the notification thread carries on.
        }
        {
            std::lock_guard lock(_mutex);
            _inCall = false;
        }
        // Wakes any Remove that erased a handler and is waiting for this call to end.
        _callDone.notify_all();
    }
}

} // namespace Quorvane::Platform
