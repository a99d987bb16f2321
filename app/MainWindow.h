#pragma once
// The program's only window: the layout of app/layouts/MainWindowLayout over the view model,
// which is the window's data context, and the drag handler that moves the window.
#include "toolkit/BindingScope.h"
#include "toolkit/TopLevelWindow.h"
#include "viewmodel/MainViewModel.h"

namespace Quorvane {

class MainWindow : public TopLevelWindow {
    Q_OBJECT
public:
    MainWindow();

    // Builds the layout on the window when loadXaml is true; with false nothing is built.
    void InitializeComponent(bool loadXaml);

    [[nodiscard]] ObservableObject* DataContext() const { return _bindings.DataContext(); }

private:
    friend class MainWindowLayout;

    // A press anywhere in the window with the left button down starts a move-drag, whichever
    // button caused it and whatever modifiers are held. The press is never marked handled.
    void OnPointerPressed(QObject* sender, PointerPressedEventArgs& e);

    MainViewModel _vm;
    BindingScope _bindings; // after _vm: the bindings let go of it first
};

} // namespace Quorvane
