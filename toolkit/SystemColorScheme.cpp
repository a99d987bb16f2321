/*
 * Keeps the last reported mode and emits Changed only when a new value differs from the one held.
 */
#include "toolkit/SystemColorScheme.h"

namespace Quorvane {

SystemColorScheme::SystemColorScheme(QObject* parent) : QObject(parent) {}

void SystemColorScheme::Update(std::optional<ThemeVariant> variant)
{
    if (variant == _current)
        return;
    _current = variant;
    emit Changed(variant);
}

} // namespace Quorvane
