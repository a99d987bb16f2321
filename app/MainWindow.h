#pragma once
// The program's only window and its controller: the layout over the view model, a sample of
// the four loads every second, the network lines refreshed 1.5 s after every network change,
// the working set trimmed on every minimise, and the position file read at start and written
// on close.
#include "app/MainWindowEnvironment.h"
#include "app/WindowPlacement.h"
#include "sampling/MonitorService.h"
#include "toolkit/BindingScope.h"
#include "toolkit/DispatcherTimer.h"
#include "toolkit/TopLevelWindow.h"
#include "viewmodel/MainViewModel.h"

#include <QPoint>
#include <QPointer>

#include <filesystem>
#include <memory>

namespace Quorvane {

class MainWindow : public TopLevelWindow {
    Q_OBJECT
public:
    // Wired to the real platform.
    MainWindow();
    explicit MainWindow(MainWindowEnvironment environment);
    ~MainWindow() override;

    // Builds the layout on the window when loadXaml is true; with false nothing is built.
    void InitializeComponent(bool loadXaml);

    [[nodiscard]] ObservableObject* DataContext() const { return _bindings.DataContext(); }

private:
    friend class MainWindowLayout;
    friend class MainWindowTestPeer;

    // The window as the position file sees it.
    class Placement final : public IWindowPlacementTarget {
    public:
        explicit Placement(TopLevelWindow& window) : _window(window) {}
        QPoint Position() const override { return _window.Position(); }
        void SetPosition(QPoint physical) override { _window.SetPosition(physical); }
        void SetWindowStartupLocation(WindowStartupLocation location) override
        {
            _window.SetWindowStartupLocation(location);
        }
        std::vector<QRect> ScreenBounds() const override { return TopLevelWindow::ScreenBounds(); }

    private:
        TopLevelWindow& _window;
    };

    // A press anywhere in the window with the left button down starts a move-drag, whichever
    // button caused it and whatever modifiers are held. The press is never marked handled.
    void OnPointerPressed(QObject* sender, PointerPressedEventArgs& e);

    // The one-second tick: four readings, each stored before the next is taken.
    void UpdateStats();
    // Either network notification, on the notification thread: only posts the refresh.
    void OnNetworkChanged();
    void RefreshNetworkInfo();
    void OnWindowState(Qt::WindowStates state);
    void OnClosed();
    void Unsubscribe();

    void LoadWindowSettings();
    void SaveWindowSettings();

    MainWindowEnvironment _env;
    std::unique_ptr<MonitorService> _service;
    MainViewModel _vm;
    BindingScope _bindings; // after _vm: the bindings let go of it first
    DispatcherTimer* _timer = nullptr;
    bool _isUpdating = false;
    QPoint _currentPosition;
    std::filesystem::path _settingsPath;
    Placement _placement{*this};
    QPointer<MainWindow> _self{this}; // lets late refreshes see that the window is gone
    Platform::INetworkChange::Token _addressToken = 0;
    Platform::INetworkChange::Token _availabilityToken = 0;
};

} // namespace Quorvane
