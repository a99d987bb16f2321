#pragma once
// A one-way binding from one property of a source object to a target setting. It reads the
// property through its record once when it gets a source, and again on each changed notice
// whose name equals the record's name exactly (case-sensitive). Changing notices are ignored.
#include "toolkit/model/ObservableObject.h"
#include "toolkit/model/PropertyRecord.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace Quorvane {

class Binding {
public:
    using Apply = std::function<void(const QVariant& value)>;

    // With a string format ("{0:0}%", "{0}:"), apply receives the formatted QString.
    Binding(const PropertyRecord& record, Apply apply, QString stringFormat = {});
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // Null leaves the binding without a source: it reads nothing and the target keeps its
    // value. Otherwise it reads once now and then follows the source's changed notices.
    void SetSource(ObservableObject* source);
    [[nodiscard]] ObservableObject* Source() const { return _source; }
    [[nodiscard]] const PropertyRecord& Record() const { return _record; }
    [[nodiscard]] const QString& StringFormat() const { return _stringFormat; }

private:
    void Detach();
    void Read();

    PropertyRecord _record;
    Apply _apply;
    QString _stringFormat;
    QPointer<ObservableObject> _source;
    QMetaObject::Connection _changedConnection;
};

} // namespace Quorvane
