#pragma once
// The logging category of the model side's warnings, so that QT_LOGGING_RULES can filter them
// ("quorvane.dispatcher.warning=false").
#include <QLoggingCategory>

namespace Quorvane {

// Work posted to the UI thread and dispatcher timer ticks that failed.
Q_DECLARE_LOGGING_CATEGORY(LogDispatcher)

} // namespace Quorvane
