#pragma once
// The application object: its layout is the theme (Fusion, following the system's light or dark
// mode); once the toolkit is set up it creates the one main window.
#include "toolkit/Application.h"

namespace Quorvane {

class App : public Application {
    Q_OBJECT
public:
    App() = default;

    void Initialize() override;
    void OnFrameworkInitializationCompleted() override;
};

} // namespace Quorvane
