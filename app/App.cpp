#include "app/App.h"

#include "app/MainWindow.h"

namespace Quorvane {

void App::Initialize()
{
    SetRequestedThemeVariant(ThemeVariant::Default);
    AddStyle(std::make_unique<FusionTheme>());
}

void App::OnFrameworkInitializationCompleted()
{
    if (auto* desktop = dynamic_cast<IClassicDesktopStyleApplicationLifetime*>(ApplicationLifetime()))
        desktop->SetMainWindow(std::make_unique<MainWindow>());
}

} // namespace Quorvane
