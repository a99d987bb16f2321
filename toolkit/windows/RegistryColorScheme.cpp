// The user's app mode from the registry, read again on a timer while the program runs.
#include "toolkit/windows/RegistryColorScheme.h"

#include <QSettings>
#include <QTimer>

namespace Quorvane {
namespace {

const QString PersonalizeKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
const QString AppsUseLightTheme = QStringLiteral("AppsUseLightTheme");

} // namespace

SystemColorScheme* SystemColorScheme::Create(QObject* parent)
{
    return new RegistryColorScheme(PersonalizeKey, parent);
}

RegistryColorScheme::RegistryColorScheme(const QString& userKey, QObject* parent)
    : SystemColorScheme(parent), _userKey(userKey)
{
    // Nothing is connected yet: the first value is taken without being heard.
    Update(ReadRegistry());
    Watch();
}

std::optional<ThemeVariant> RegistryColorScheme::FromAppsUseLightTheme(const QVariant& value)
{
    bool ok = false;
    const int light = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return light != 0 ? ThemeVariant::Light : ThemeVariant::Dark;
}

std::optional<ThemeVariant> RegistryColorScheme::ReadRegistry() const
{
    // A new QSettings each time: it caches what it read, and the value changes from outside.
    const QSettings key(QStringLiteral("HKEY_CURRENT_USER\\") + _userKey, QSettings::NativeFormat);
    return FromAppsUseLightTheme(key.value(AppsUseLightTheme));
}

void RegistryColorScheme::Watch()
{
    _poll = new QTimer(this);
    _poll->setInterval(PollMilliseconds);
    connect(_poll, &QTimer::timeout, this, [this] { Update(ReadRegistry()); });
    _poll->start();
}

} // namespace Quorvane
