// The desktop portal's colour scheme over D-Bus, where there is a session bus.
#include "toolkit/SystemColorScheme.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace Quorvane {
namespace {

// These names are shared by the Read call and the SettingChanged subscription, so both address the
// same setting.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

// Replies nest the value in one or two variants depending on the portal's version.
QVariant Unwrap(QVariant value)
{
    // Four levels cover both nestings with room to spare; a value that is not a variant ends the
    // loop at once.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            // A variant still in wire form is demarshalled into a QDBusVariant before it is
            // unwrapped.
            QDBusVariant inner;
            value.value<QDBusArgument>() >> inner;
            value = inner.variant();
        } else
            break;
    }
    return value;
}

} // namespace

SystemColorScheme::SystemColorScheme(QObject* parent) : SystemColorScheme(QDBusConnection::sessionBus(), parent) {}

SystemColorScheme::SystemColorScheme(const QDBusConnection& bus, QObject* parent) : QObject(parent), _bus(bus)
{
    // Reading first gives Current a value before any change signal can arrive; nothing is
    // connected yet, so this read emits nothing.
    ReadInitial();
    Watch();
}

std::optional<ThemeVariant> SystemColorScheme::FromPortalValue(const QVariant& value)
{
    bool ok = false;
    const uint scheme = Unwrap(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    // 1 means the user prefers dark and 2 light; 0 (no preference), other numbers and non-numbers
    // give nullopt.
    if (scheme == 1)
        return ThemeVariant::Dark;
    if (scheme == 2)
        return ThemeVariant::Light;
    return std::nullopt;
}

void SystemColorScheme::ReadInitial()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalService, PortalPath, PortalInterface, QStringLiteral("Read"));
    call << AppearanceNamespace << ColorSchemeKey;
    // Blocks for at most a second, so an absent portal only delays construction; an error reply
    // leaves Current at nullopt.
    const QDBusMessage reply = _bus.call(call, QDBus::Block, 1000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        _current = FromPortalValue(reply.arguments().constFirst());
}

void SystemColorScheme::Watch()
{
    _bus.connect(PortalService, PortalPath, PortalInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(OnPortalSettingChanged(QString, QString, QDBusVariant)));
}

void SystemColorScheme::OnPortalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    // Other settings arrive through this same signal and are ignored; Update announces only a real
    // change.
    if (nameSpace == AppearanceNamespace && key == ColorSchemeKey)
        Update(FromPortalValue(value.variant()));
}

} // namespace Quorvane
