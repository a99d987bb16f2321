#pragma once
// The app mode on Linux: the desktop portal's "org.freedesktop.appearance" "color-scheme"
// setting over D-Bus.
#include "toolkit/SystemColorScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

namespace Quorvane {

class PortalColorScheme : public SystemColorScheme {
    Q_OBJECT
public:
    // Reads and watches the portal on the given bus.
    PortalColorScheme(const QDBusConnection& bus, QObject* parent);

    // The portal's value (1 dark, 2 light, 0 no preference), possibly wrapped in variants.
    static std::optional<ThemeVariant> FromPortalValue(const QVariant& value);

private slots:
    void OnPortalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void ReadInitial();
    void Watch();

    QDBusConnection _bus;
};

} // namespace Quorvane
