#pragma once
// The value types that bindings carry in a QVariant besides text and numbers: an observable
// string list and a chart's series array, passed as the shared object itself.
#include "toolkit/model/ObservableCollection.h"
#include "toolkit/model/PieSeries.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace Quorvane {

using StringList = ObservableCollection<QString>;
using StringListPtr = std::shared_ptr<StringList>;

} // namespace Quorvane

Q_DECLARE_METATYPE(Quorvane::StringListPtr)
Q_DECLARE_METATYPE(Quorvane::SeriesArrayPtr)
