// The desktop portal's colour scheme over D-Bus, where there is a session bus.
#include "toolkit/linux/PortalColorScheme.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace Quorvane {
namespace {

// These name the portal's Settings interface and the appearance setting that both Read and
// SettingChanged use.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

// Replies nest the value in one or two variants depending on the portal's version.
QVariant Unwrap(QVariant value)
{
    // At most four layers are unwrapped; the loop stops at the first value that is neither a
    // QDBusVariant nor a QDBusArgument.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            // A QDBusArgument holds the variant still marshalled, so it is demarshalled into a
            // QDBusVariant first.
            QDBusVariant inner;
            value.value<QDBusArgument>() >> inner;
            value = inner.variant();
        } else
            break;
    }
    return value;
}

} // namespace

SystemColorScheme* SystemColorScheme::Create(QObject* parent)
{
    return new PortalColorScheme(QDBusConnection::sessionBus(), parent);
}

// ReadInitial runs before Watch, so the starting value comes from one blocking read and later
// values only from signals.
PortalColorScheme::PortalColorScheme(const QDBusConnection& bus, QObject* parent) : SystemColorScheme(parent), _bus(bus)
{
    ReadInitial();
    Watch();
}

std::optional<ThemeVariant> PortalColorScheme::FromPortalValue(const QVariant& value)
{
    bool ok = false;
    // A value that does not convert to an unsigned integer, or any number other than 1 and 2, such
    // as 0, yields no variant.
    const uint scheme = Unwrap(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (scheme == 1)
        return ThemeVariant::Dark;
    if (scheme == 2)
        return ThemeVariant::Light;
    return std::nullopt;
}

void PortalColorScheme::ReadInitial()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalService, PortalPath, PortalInterface, QStringLiteral("Read"));
    call << AppearanceNamespace << ColorSchemeKey;
    // Blocks for up to 1000 ms; an error reply, a timeout or an empty argument list leaves Update
    // uncalled.
    const QDBusMessage reply = _bus.call(call, QDBus::Block, 1000);
    // Nothing is connected yet: the first value is taken without being heard.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        Update(FromPortalValue(reply.arguments().constFirst()));
}

void PortalColorScheme::Watch()
{
    _bus.connect(PortalService, PortalPath, PortalInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(OnPortalSettingChanged(QString, QString, QDBusVariant)));
}

void PortalColorScheme::OnPortalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    // The signal also carries changes to other namespaces and keys; those are ignored.
    if (nameSpace == AppearanceNamespace && key == ColorSchemeKey)
        Update(FromPortalValue(value.variant()));
}

} // namespace Quorvane
