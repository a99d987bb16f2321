#pragma once
// A minimal multicast event for the non-QObject parts of the toolkit (templates cannot be
// QObjects). Handlers run synchronously, in subscription order, on the emitting thread.
#include <functional>
#include <utility>
#include <vector>

namespace Quorvane {

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Connect(Handler handler)
    {
        const Token token = ++_lastToken;
        _handlers.emplace_back(token, std::move(handler));
        return token;
    }

    void Disconnect(Token token)
    {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }

    // A copy of the list lets a handler disconnect itself (or others) while the event runs.
    void Emit(Args... args) const
    {
        const auto handlers = _handlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

    [[nodiscard]] bool HasHandlers() const { return !_handlers.empty(); }

private:
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _lastToken = 0;
};

} // namespace Quorvane
