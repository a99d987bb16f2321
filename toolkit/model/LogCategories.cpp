/*
 * Defines the LogDispatcher category the header declares, under the quorvane.dispatcher name.
 */
#include "toolkit/model/LogCategories.h"

namespace Quorvane {

Q_LOGGING_CATEGORY(LogDispatcher, "quorvane.dispatcher")

} // namespace Quorvane
