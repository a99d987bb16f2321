/*
 * Defines the three logging categories declared in the header, one per area.
 */
#include "app/LogCategories.h"

namespace Quorvane {

Q_LOGGING_CATEGORY(LogSampling, "quorvane.sampling")
Q_LOGGING_CATEGORY(LogNetwork, "quorvane.network")
Q_LOGGING_CATEGORY(LogWindow, "quorvane.window")

} // namespace Quorvane
