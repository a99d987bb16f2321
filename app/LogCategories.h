#pragma once
// The logging categories of the program's own warnings, one per area, so that QT_LOGGING_RULES
// can filter them as any Qt program's ("quorvane.network.warning=false").
#include <QLoggingCategory>

namespace Quorvane {

// The load readings of the one-second tick.
Q_DECLARE_LOGGING_CATEGORY(LogSampling)
// The network snapshot and the subscription to network changes.
Q_DECLARE_LOGGING_CATEGORY(LogNetwork)
// The window's own work: saving its position, trimming the working set when minimised.
Q_DECLARE_LOGGING_CATEGORY(LogWindow)

} // namespace Quorvane
