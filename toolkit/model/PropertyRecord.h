#pragma once
// What a compiled binding knows of one bound property: the name it is registered under (also
// the name its changed notices carry), a getter, a setter or none, and the value type.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace Quorvane {

struct PropertyRecord {
    using Getter = std::function<QVariant(QObject* source)>;
    using Setter = std::function<void(QObject* source, const QVariant& value)>;

    QString Name;
    Getter Get;
    Setter Set; // empty: the property is not writable
    QMetaType ValueType;

    [[nodiscard]] bool CanWrite() const { return static_cast<bool>(Set); }
};

} // namespace Quorvane
