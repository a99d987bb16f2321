#pragma once
// The operating system's light or dark app mode, read at start and watched while running.
// Linux: the desktop portal's "org.freedesktop.appearance" "color-scheme" setting over D-Bus.
// Windows: the AppsUseLightTheme value of the user's personalisation settings.
#include "toolkit/ThemeVariant.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <optional>

namespace Quorvane {

class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    // Reads and watches the portal on the given bus (the session bus by default).
    SystemColorScheme(const QDBusConnection& bus, QObject* parent);

    // Light or Dark as the system reports it; nullopt when no source answers or it states no
    // preference.
    [[nodiscard]] std::optional<ThemeVariant> Current() const { return _current; }

    // The portal's value (1 dark, 2 light, 0 no preference), possibly wrapped in variants.
    static std::optional<ThemeVariant> FromPortalValue(const QVariant& value);

signals:
    void Changed(std::optional<Quorvane::ThemeVariant> variant);

private slots:
    void OnPortalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void ReadInitial();
    void Watch();
    void Update(std::optional<ThemeVariant> variant);

    QDBusConnection _bus;
    std::optional<ThemeVariant> _current;
};

} // namespace Quorvane
