#pragma once
// The operating system's light or dark app mode, read at start and watched while running. Each
// system's source derives from this one: toolkit/linux/PortalColorScheme.h (the desktop portal)
// and toolkit/windows/RegistryColorScheme.h (the personalisation settings).
#include "toolkit/ThemeVariant.h"

#include <QObject>

#include <optional>

namespace Quorvane {

class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    // The source of the system this is built for, read already and watched from now on.
    static SystemColorScheme* Create(QObject* parent);

    // Light or Dark as the system reports it; nullopt when no source answers or it states no
    // preference.
    [[nodiscard]] std::optional<ThemeVariant> Current() const { return _current; }

signals:
    void Changed(std::optional<Quorvane::ThemeVariant> variant);

protected:
    explicit SystemColorScheme(QObject* parent);

    // Takes the system's value; a changed one is announced.
    void Update(std::optional<ThemeVariant> variant);

private:
    std::optional<ThemeVariant> _current;
};

} // namespace Quorvane
