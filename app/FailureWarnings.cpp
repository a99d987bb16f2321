/*
 * Logs each kind of swallowed failure once, until that kind reports success again. A per-kind flag
 * array records what has been said, and a table maps each kind to its message and logging
 * category.
 */
#include "app/FailureWarnings.h"

#include "app/LogCategories.h"

namespace Quorvane {
namespace {

struct KindText {
    const char* whatFailed;
    const QLoggingCategory& (*category)();
};

// Count, or any value outside the listed kinds, falls back to a general text under the window
// category.
KindText TextOf(FailureWarnings::Kind kind)
{
    switch (kind) {
    case FailureWarnings::Kind::Tick:
        return {"the load readings failed, the gauges keep their last values", LogSampling};
    case FailureWarnings::Kind::Snapshot:
        return {"the network snapshot failed, the network lines keep what they show", LogNetwork};
    case FailureWarnings::Kind::Subscription:
        return {"network changes cannot be watched, the network lines keep the first snapshot", LogNetwork};
    case FailureWarnings::Kind::Save: return {"the window position was not saved", LogWindow};
    case FailureWarnings::Kind::Trim: return {"the working set was not trimmed", LogWindow};
    case FailureWarnings::Kind::Count: break;
    }
    return {"a failure", LogWindow};
}

} // namespace

void FailureWarnings::Failed(Kind kind, const char* reason)
{
    if (_said[Index(kind)])
        return;
    _said[Index(kind)] = true;
    const KindText text = TextOf(kind);
    // A null or empty reason is logged as unknown error.
    qCWarning(text.category, "Quorvane: %s: %s", text.whatFailed, reason && *reason ? reason : "unknown error");
}

} // namespace Quorvane
