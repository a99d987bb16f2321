/*
 * Expands composite format items one character at a time: literal text is copied, doubled braces
 * become one brace, and each item between '{' and the next '}' is checked and turned into the
 * value's text by FormatItem. Only argument 0 and the whole-number format 0 are accepted; anything
 * else throws.
 */
#include "toolkit/StringFormat.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace Quorvane {
namespace {

// Only these arithmetic types take the whole-number format; a string that holds digits does not.
bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

// NaN and the infinities have no digits; every number format writes them the same way.
QString NonFiniteText(double number)
{
    if (std::isnan(number))
        return QStringLiteral("NaN");
    return number > 0 ? QStringLiteral("\u221E") : QStringLiteral("-\u221E");
}

QString DefaultText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return NonFiniteText(number);
        // The C locale keeps the decimal point and drops group separators whatever the user's
        // locale is; shortest precision gives the fewest digits that read back as the same double.
        return QLocale::c().toString(number, 'g', QLocale::FloatingPointShortest);
    }
    return value.toString(); // no value gives the empty text
}

QString WholeNumberText(const QVariant& value)
{
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return NonFiniteText(number);
    const double rounded = std::round(number); // halves away from zero
    // Example: 2.5 gives 3 and -2.5 gives -3, while -0.4 rounds to -0, which equals 0 and so
    // prints as "0".
    if (rounded == 0)
        return QStringLiteral("0"); // no "-0" for small negatives
    return QString::number(rounded, 'f', 0);
}

QString FormatItem(QStringView item, const QVariant& value)
{
    const qsizetype colon = item.indexOf(u':');
    const QStringView index = colon < 0 ? item : item.first(colon);
    // Spaces around the index are allowed, so "{ 0 }" works but "{1}" throws.
    if (index.trimmed() != u"0")
        throw std::invalid_argument("format item must refer to argument 0");
    if (colon < 0)
        return DefaultText(value);
    const QStringView numberFormat = item.sliced(colon + 1);
    if (numberFormat != u"0")
        throw std::invalid_argument("unsupported number format in format item");
    // A non-numeric value under "{0:0}" falls back to its plain text.
    return IsNumber(value) ? WholeNumberText(value) : DefaultText(value);
}

} // namespace

QString FormatString(const QString& format, const QVariant& value)
{
    QString result;
    result.reserve(format.size() + 8);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == u'}') {
            if (!doubled)
                throw std::invalid_argument("unmatched '}' in format");
            result += c;
            ++i;
        } else if (c == u'{') {
            if (doubled) {
                result += c;
                ++i;
                continue;
            }
            // An item ends at the first '}' after it, with no nesting: "{0{}" yields the item
            // "0{", which throws.
            const qsizetype close = format.indexOf(u'}', i + 1);
            if (close < 0)
                throw std::invalid_argument("unterminated format item");
            result += FormatItem(QStringView(format).sliced(i + 1, close - i - 1), value);
            // The loop's increment then steps past the closing brace.
            i = close;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace Quorvane
