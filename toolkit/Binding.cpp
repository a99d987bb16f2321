#include "toolkit/Binding.h"

#include "toolkit/LogCategories.h"
#include "toolkit/StringFormat.h"

#include <exception>
#include <utility>

namespace Quorvane {

Binding::Binding(const PropertyRecord& record, Apply apply, QString stringFormat)
    : _record(record), _apply(std::move(apply)), _stringFormat(std::move(stringFormat))
{
}

Binding::~Binding()
{
    Detach();
}

void Binding::SetSource(ObservableObject* source)
{
    Detach();
    _source = source;
    if (!source)
        return;
    _changedConnection = QObject::connect(source, &ObservableObject::PropertyChanged,
                                          [this](QObject*, const PropertyChangedEventArgs& e) {
                                              if (e.PropertyName() == _record.Name) // exact, case-sensitive
                                                  Read();
                                          });
    Read();
}

void Binding::Detach()
{
    QObject::disconnect(_changedConnection);
    _changedConnection = {};
    _source = nullptr;
}

// A getter that fails is a binding error: it is logged and the target keeps its value, so a
// failing read never unwinds through the source's notice.
void Binding::Read()
{
    QVariant value;
    try {
        value = _record.Get(_source.data());
    } catch (const std::exception& error) {
        qCWarning(LogBinding, "Binding to \"%s\" could not read its source: %s", qUtf8Printable(_record.Name),
                  error.what());
        return;
    }
    if (!_stringFormat.isEmpty())
        value = FormatString(_stringFormat, value);
    _apply(value);
}

} // namespace Quorvane
