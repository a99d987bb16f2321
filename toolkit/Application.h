#pragma once
// The application object: loads the application's layout (its theme) and creates the main
// window once the toolkit is set up. Subclasses override the two set-up steps.
#include "toolkit/ApplicationLifetime.h"
#include "toolkit/FusionTheme.h"
#include "toolkit/ThemeVariant.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace Quorvane {

class SystemColorScheme;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    virtual void Initialize() {}
    virtual void OnFrameworkInitializationCompleted() {}

    [[nodiscard]] IApplicationLifetime* ApplicationLifetime() const { return _lifetime; }
    void SetApplicationLifetime(IApplicationLifetime* lifetime) { _lifetime = lifetime; }

    // Default follows the operating system's mode, also when it changes while running.
    void SetRequestedThemeVariant(ThemeVariant variant);
    [[nodiscard]] ThemeVariant ActualThemeVariant() const { return _actual; }

    // The application's styles; the theme applies to every window of the program.
    void AddStyle(std::unique_ptr<FusionTheme> theme);

signals:
    void ActualThemeVariantChanged(Quorvane::ThemeVariant variant);

protected:
    // Where the system's light or dark mode comes from; tests hand in a private bus.
    virtual SystemColorScheme* MakeSystemColorScheme();

private:
    void ApplyTheme();
    [[nodiscard]] ThemeVariant ResolveActual() const;

    IApplicationLifetime* _lifetime = nullptr;
    ThemeVariant _requested = ThemeVariant::Default;
    ThemeVariant _actual = ThemeVariant::Default;
    std::vector<std::unique_ptr<FusionTheme>> _styles;
    SystemColorScheme* _systemScheme = nullptr;
};

} // namespace Quorvane
