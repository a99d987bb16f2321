#pragma once
// The app mode on Windows: the AppsUseLightTheme value of the user's personalisation settings,
// polled.
#include "toolkit/SystemColorScheme.h"

#include <QString>
#include <QVariant>

class QTimer;

namespace Quorvane {

class RegistryColorScheme : public SystemColorScheme {
    Q_OBJECT
public:
    // Reads and polls the AppsUseLightTheme value under the given key of HKEY_CURRENT_USER.
    RegistryColorScheme(const QString& userKey, QObject* parent);

    // The registry has no change notice for one value that Qt passes on: read it this often.
    static constexpr int PollMilliseconds = 5000;

    // AppsUseLightTheme: non-zero light, zero dark, absent or not a number no preference.
    static std::optional<ThemeVariant> FromAppsUseLightTheme(const QVariant& value);

private:
    [[nodiscard]] std::optional<ThemeVariant> ReadRegistry() const;
    void Watch();

    QString _userKey;
    QTimer* _poll = nullptr;
};

} // namespace Quorvane
