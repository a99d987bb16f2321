#pragma once
// The logging category of the widget side's warnings, so that QT_LOGGING_RULES can filter them
// ("quorvane.binding.warning=false").
#include <QLoggingCategory>

namespace Quorvane {

// Bindings whose source could not be read.
Q_DECLARE_LOGGING_CATEGORY(LogBinding)

} // namespace Quorvane
