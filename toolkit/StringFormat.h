#pragma once
// Composite formatting of one value, as bindings apply it: literal text around format items
// "{0}" (the value's text) and "{0:0}" (a number to the nearest whole number, halves away from
// zero); "{{" and "}}" stand for single braces. A malformed format, an argument index other
// than 0 or an unknown number format throws std::invalid_argument.
#include <QString>
#include <QVariant>

namespace Quorvane {

[[nodiscard]] QString FormatString(const QString& format, const QVariant& value);

} // namespace Quorvane
