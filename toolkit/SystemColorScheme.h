#pragma once
// The operating system's light or dark app mode, read at start and watched while running.
// Linux: the desktop portal's "org.freedesktop.appearance" "color-scheme" setting over D-Bus.
// Windows: the AppsUseLightTheme value of the user's personalisation settings, polled.
#include "toolkit/ThemeVariant.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

#ifdef _WIN32
class QTimer;
#else
#include <QDBusConnection>
#include <QDBusVariant>
#endif

namespace Quorvane {

class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    explicit SystemColorScheme(QObject* parent = nullptr);
#ifdef _WIN32
    // Reads and polls the AppsUseLightTheme value under the given key of HKEY_CURRENT_USER.
    SystemColorScheme(const QString& userKey, QObject* parent);

    // The registry has no change notice for one value that Qt passes on: read it this often.
    static constexpr int PollMilliseconds = 5000;

    // AppsUseLightTheme: non-zero light, zero dark, absent or not a number no preference.
    static std::optional<ThemeVariant> FromAppsUseLightTheme(const QVariant& value);
#else
    // Reads and watches the portal on the given bus (the session bus by default).
    SystemColorScheme(const QDBusConnection& bus, QObject* parent);

    // The portal's value (1 dark, 2 light, 0 no preference), possibly wrapped in variants.
    static std::optional<ThemeVariant> FromPortalValue(const QVariant& value);
#endif

    // Light or Dark as the system reports it; nullopt when no source answers or it states no
    // preference.
    [[nodiscard]] std::optional<ThemeVariant> Current() const
    {
        return _current;
    }

signals:
    void Changed(std::optional<Quorvane::ThemeVariant> variant);

#ifndef _WIN32
private slots:
    void OnPortalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
#endif

private:
    void ReadInitial();
    void Watch();
    void Update(std::optional<ThemeVariant> variant);

#ifdef _WIN32
    [[nodiscard]] std::optional<ThemeVariant> ReadRegistry() const;

    QString _userKey;
    QTimer* _poll = nullptr;
#else
    QDBusConnection _bus;
#endif
    std::optional<ThemeVariant> _current;
};

} // namespace Quorvane
