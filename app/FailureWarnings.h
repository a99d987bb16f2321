#pragma once
// The failures the window swallows (so that it goes on showing what it can) are still said
// once in the log, so a user can tell why a gauge reads 0 or a position was not kept: one
// warning line per kind of failure, and again only after that kind has worked once more. Each
// kind writes under its area's logging category (app/LogCategories.h).
#include <array>
#include <cstddef>

namespace Quorvane {

class FailureWarnings {
public:
    enum class Kind { Tick, Snapshot, Subscription, Save, Trim, Count };

    // Writes the kind's warning unless it was written since the kind last worked.
    void Failed(Kind kind, const char* reason);
    void Worked(Kind kind) { _said[Index(kind)] = false; }

private:
    static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

    std::array<bool, static_cast<std::size_t>(Kind::Count)> _said{};
};

} // namespace Quorvane
