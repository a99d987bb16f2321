/*
 * Defines the category that binding warnings are logged under, so they can be filtered by name.
 */
#include "toolkit/LogCategories.h"

namespace Quorvane {

Q_LOGGING_CATEGORY(LogBinding, "quorvane.binding")

} // namespace Quorvane
