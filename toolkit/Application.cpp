/*
 * Resolves the theme variant the application shows and pushes it into every added style.
 * SetRequestedThemeVariant and AddStyle both end in ApplyTheme. ApplyTheme applies the resolved
 * variant to each style and emits ActualThemeVariantChanged only when it differs from the previous
 * one. The system scheme is made once, on the first Default request, and its Changed signal runs
 * ApplyTheme again.
 */
#include "toolkit/Application.h"

#include "toolkit/SystemColorScheme.h"

namespace Quorvane {

Application::Application() = default;
Application::~Application() = default;

void Application::SetRequestedThemeVariant(ThemeVariant variant)
{
    _requested = variant;
    // Made only once; after a later explicit request it stays connected, but ResolveActual ignores
    // it.
    if (_requested == ThemeVariant::Default && !_systemScheme) {
        _systemScheme = MakeSystemColorScheme();
        connect(_systemScheme, &SystemColorScheme::Changed, this, [this] { ApplyTheme(); });
    }
    // Styles are reapplied even when the variant is unchanged; only the signal depends on a
    // change.
    ApplyTheme();
}

SystemColorScheme* Application::MakeSystemColorScheme()
{
    return SystemColorScheme::Create(this);
}

void Application::AddStyle(std::unique_ptr<FusionTheme> theme)
{
    _styles.push_back(std::move(theme));
    // A new style gets the current variant at once.
    ApplyTheme();
}

ThemeVariant Application::ResolveActual() const
{
    if (_requested != ThemeVariant::Default)
        return _requested;
    // Where no system source answers, the platform's own palette stays (Default).
    if (_systemScheme && _systemScheme->Current())
        return *_systemScheme->Current();
    return ThemeVariant::Default;
}

void Application::ApplyTheme()
{
    const ThemeVariant actual = ResolveActual();
    for (const auto& style : _styles)
        style->Apply(actual);
    if (actual != _actual) {
        _actual = actual;
        emit ActualThemeVariantChanged(actual);
    }
}

} // namespace Quorvane
