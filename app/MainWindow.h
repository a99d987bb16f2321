#pragma once
// The program's only window and its controller: the layout over the view model, a sample of
// the four loads every second, the network lines refreshed 1.5 s after every network change
// (changes close together share one snapshot), the working set trimmed on every minimise, and
// the position file read at start and written on close (and on the way out when the display
// connection breaks). Failures it swallows are logged once per kind.
#include "app/FailureWarnings.h"
#include "app/MainWindowEnvironment.h"
#include "app/NetworkRefreshSchedule.h"
#include "app/WindowPlacement.h"
#include "sampling/MonitorService.h"
#include "toolkit/BindingScope.h"
#include "toolkit/DisplayConnectionLoss.h"
#include "toolkit/model/DispatcherTimer.h"
#include "toolkit/TopLevelWindow.h"
#include "viewmodel/MainViewModel.h"

#include <QPoint>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

class QTimer;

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
    // A network change shows this long after it, by when the system has usually settled.
    static constexpr std::chrono::milliseconds NetworkRefreshDelay{1500};
    // Refreshes due within this span of one another share a snapshot (at most 100 ms late).
    static constexpr std::chrono::milliseconds NetworkRefreshGrain{100};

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
    // Either network notification, on the notification thread: only posts that a change was
    // seen, at most one such post pending at a time.
    void OnNetworkChanged();
    // On the UI thread: schedules the refresh that reflects the changes seen so far.
    void OnNetworkChangeSeen();
    void ArmRefreshTimer();
    void OnRefreshTimer();
    void RefreshNetworkInfo();
    void Subscribe();
    void OnWindowState(Qt::WindowStates state);
    void OnClosed();
    void Unsubscribe();

    void LoadWindowSettings();
    void SaveWindowSettings();
    // On the way out after the display connection broke: the last reported position, if any.
    void SaveOnDisplayLoss() noexcept;

    MainWindowEnvironment _env;
    std::unique_ptr<MonitorService> _service;
    MainViewModel _vm;
    BindingScope _bindings; // after _vm: the bindings let go of it first
    DispatcherTimer* _timer = nullptr;
    bool _isUpdating = false;
    bool _minimised = false;
    FailureWarnings _warnings;
    NetworkRefreshSchedule _refreshes{NetworkRefreshDelay, NetworkRefreshGrain};
    QTimer* _refreshTimer = nullptr; // the one timer of all pending refreshes
    std::optional<NetworkRefreshSchedule::Clock::time_point> _refreshArmedFor;
    std::atomic<bool> _changePosted{false};
    QPoint _currentPosition;
    std::filesystem::path _settingsPath;
    Placement _placement{*this};
    DisplayConnectionLoss _displayLoss{[this] { SaveOnDisplayLoss(); }}; // after what it saves
    QPointer<MainWindow> _self{this}; // lets late refreshes see that the window is gone
    Platform::INetworkChange::Token _addressToken = 0;
    Platform::INetworkChange::Token _availabilityToken = 0;
};

} // namespace Quorvane
