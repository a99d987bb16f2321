#include "app/FailureWarnings.h"

#include <QtDebug>

namespace Quorvane {
namespace {

const char* WhatFailed(FailureWarnings::Kind kind)
{
    switch (kind) {
    case FailureWarnings::Kind::Tick: return "the load readings failed, the gauges keep their last values";
    case FailureWarnings::Kind::Snapshot: return "the network snapshot failed, the network lines keep what they show";
    case FailureWarnings::Kind::Subscription:
        return "network changes cannot be watched, the network lines keep the first snapshot";
    case FailureWarnings::Kind::Save: return "the window position was not saved";
    case FailureWarnings::Kind::Trim: return "the working set was not trimmed";
    case FailureWarnings::Kind::Count: break;
    }
    return "a failure";
}

} // namespace

void FailureWarnings::Failed(Kind kind, const char* reason)
{
    if (_said[Index(kind)])
        return;
    _said[Index(kind)] = true;
    qWarning("Quorvane: %s: %s", WhatFailed(kind), reason && *reason ? reason : "unknown error");
}

} // namespace Quorvane
