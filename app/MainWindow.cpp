#include "app/MainWindow.h"

#include "app/layouts/MainWindowLayout.h"
#include "toolkit/Dispatcher.h"

#include <QScopeGuard>

#include <chrono>
#include <limits>

namespace Quorvane {
namespace {

constexpr std::chrono::milliseconds TickInterval{1000};
constexpr std::chrono::milliseconds NetworkRefreshDelay{1500};

} // namespace

MainWindow::MainWindow() : MainWindow(MainWindowEnvironment::System()) {}

MainWindow::MainWindow(MainWindowEnvironment environment)
    : _env(std::move(environment)),
      _service(_env.CreateService()),
      _settingsPath(_env.SettingsPath)
{
    InitializeComponent(true);
    _bindings.SetDataContext(&_vm);

    connect(this, &TopLevelWindow::PositionChanged, this, [this](QPoint position) { _currentPosition = position; });
    LoadWindowSettings();

    // A first snapshot that fails leaves the network lines empty until the next change.
    try {
        _vm.SyncNetworkInfo(_env.GetNetworkInfo());
    } catch (...) {
    }

    // Without notifications (no netlink socket, say) the window still samples; the lines then
    // keep the first snapshot.
    if (_env.NetworkChange) {
        try {
            _addressToken = _env.NetworkChange->AddNetworkAddressChanged([self = _self] {
                if (MainWindow* window = self.data())
                    window->OnNetworkChanged();
            });
            _availabilityToken = _env.NetworkChange->AddNetworkAvailabilityChanged([self = _self] {
                if (MainWindow* window = self.data())
                    window->OnNetworkChanged();
            });
        } catch (...) {
        }
    }

    ObserveWindowState([this](Qt::WindowStates state) { OnWindowState(state); });

    _timer = new DispatcherTimer(DispatcherPriority::Background, this);
    _timer->SetInterval(TickInterval);
    // A failed tick ends with the values stored so far; the next second ticks as usual.
    connect(_timer, &DispatcherTimer::Tick, this, [this] {
        try {
            UpdateStats();
        } catch (...) {
        }
    });
    _timer->Start();

    connect(this, &TopLevelWindow::Closing, this, [this] { SaveWindowSettings(); });
    connect(this, &TopLevelWindow::Closed, this, [this] { OnClosed(); });
}

MainWindow::~MainWindow()
{
    // A window destroyed without closing must not be called by the notifications either.
    Unsubscribe();
}

void MainWindow::InitializeComponent(bool loadXaml)
{
    if (loadXaml)
        MainWindowLayout::Populate(*this, _bindings);
}

void MainWindow::OnPointerPressed(QObject* /*sender*/, PointerPressedEventArgs& e)
{
    if (!e.GetCurrentPoint(this).Properties.IsLeftButtonPressed)
        return;
    BeginMoveDrag(e);
}

void MainWindow::UpdateStats()
{
    if (_isUpdating)
        return;
    _isUpdating = true;
    const auto clearGuard = qScopeGuard([this] { _isUpdating = false; });

    _vm.SetCpuValue(static_cast<double>(_service->GetCpuUsage()));
    _vm.SetMemValue(static_cast<double>(_env.GetMemoryUsage()));
    _vm.SetDiskValue(static_cast<double>(_service->GetDiskUsage()));
    _vm.SetNetValue(static_cast<double>(_service->GetNetworkUsage()));
}

void MainWindow::OnNetworkChanged()
{
    // Every notification schedules its own refresh; nothing merges or cancels them.
    Dispatcher::UIThread().Post(
        [self = _self] {
            Dispatcher::Delay(NetworkRefreshDelay, [self] {
                if (MainWindow* window = self.data())
                    window->RefreshNetworkInfo();
            });
        },
        DispatcherPriority::Default);
}

void MainWindow::RefreshNetworkInfo()
{
    // A failed refresh leaves what the window shows; the next change tries again.
    try {
        _vm.SyncNetworkInfo(_env.GetNetworkInfo());
    } catch (...) {
    }
}

void MainWindow::OnWindowState(Qt::WindowStates state)
{
    if (!state.testFlag(Qt::WindowMinimized))
        return;
    try {
        constexpr std::size_t AllPages = std::numeric_limits<std::size_t>::max();
        _env.SetProcessWorkingSetSize(_env.GetCurrentProcess(), AllPages, AllPages);
        _env.ReleaseHeap();
    } catch (...) {
    }
}

void MainWindow::OnClosed()
{
    _timer->Stop();
    Unsubscribe();
    _service->Dispose();
}

void MainWindow::Unsubscribe()
{
    if (!_env.NetworkChange)
        return;
    if (_addressToken)
        _env.NetworkChange->RemoveNetworkAddressChanged(std::exchange(_addressToken, 0));
    if (_availabilityToken)
        _env.NetworkChange->RemoveNetworkAvailabilityChanged(std::exchange(_availabilityToken, 0));
}

void MainWindow::LoadWindowSettings()
{
    ::Quorvane::LoadWindowSettings(_settingsPath, _placement, _currentPosition);
}

void MainWindow::SaveWindowSettings()
{
    ::Quorvane::SaveWindowSettings(_settingsPath, _placement, _currentPosition);
}

} // namespace Quorvane
