#include "app/MainWindow.h"

#include "app/layouts/MainWindowLayout.h"
#include "toolkit/model/Dispatcher.h"

#include <QScopeGuard>
#include <QTimer>

#include <chrono>
#include <exception>

namespace Quorvane {
namespace {

constexpr std::chrono::milliseconds TickInterval{1000};

// The reason of the exception being handled, for the log.
const char* CurrentReason()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

MainWindow::MainWindow() : MainWindow(MainWindowEnvironment::System()) {}

MainWindow::MainWindow(MainWindowEnvironment environment)
    : _env(std::move(environment)), _service(_env.CreateService()), _settingsPath(_env.SettingsPath)
{
    InitializeComponent(true);
    _bindings.SetDataContext(&_vm);

    connect(this, &TopLevelWindow::PositionChanged, this, [this](QPoint position) { _currentPosition = position; });
    LoadWindowSettings();

    // A first snapshot that fails leaves the network lines empty until the next change.
    RefreshNetworkInfo();

    _refreshTimer = new QTimer(this);
    _refreshTimer->setSingleShot(true);
    _refreshTimer->setTimerType(Qt::PreciseTimer);
    connect(_refreshTimer, &QTimer::timeout, this, [this] { OnRefreshTimer(); });
    Subscribe();

    ObserveWindowState([this](Qt::WindowStates state) { OnWindowState(state); });

    _timer = new DispatcherTimer(DispatcherPriority::Background, this);
    _timer->SetInterval(TickInterval);
    // A failed tick ends with the values stored so far; the next second ticks as usual.
    connect(_timer, &DispatcherTimer::Tick, this, [this] {
        try {
            UpdateStats();
            _warnings.Worked(FailureWarnings::Kind::Tick);
        } catch (...) {
            _warnings.Failed(FailureWarnings::Kind::Tick, CurrentReason());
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

void MainWindow::Subscribe()
{
    // Without notifications (no netlink socket, say) the window still samples; the lines then
    // keep the first snapshot.
    if (!_env.NetworkChange)
        return;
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
        _warnings.Failed(FailureWarnings::Kind::Subscription, CurrentReason());
    }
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
    // Changes that arrive while the last post waits are seen with it: their refresh is timed
    // from when the UI thread sees them, which is never before they happened.
    if (_changePosted.exchange(true))
        return;
    Dispatcher::UIThread().Post(
        [self = _self] {
            if (MainWindow* window = self.data())
                window->OnNetworkChangeSeen();
        },
        DispatcherPriority::Default);
}

void MainWindow::OnNetworkChangeSeen()
{
    _changePosted = false;
    _refreshes.Add(NetworkRefreshSchedule::Clock::now());
    ArmRefreshTimer();
}

void MainWindow::ArmRefreshTimer()
{
    const auto due = _refreshes.NextDue();
    if (!due) {
        _refreshTimer->stop();
        _refreshArmedFor.reset();
        return;
    }
    // Most changes of a flood join the batch the timer already waits for.
    if (_refreshTimer->isActive() && _refreshArmedFor == due)
        return;
    using namespace std::chrono;
    const auto wait = ceil<milliseconds>(*due - NetworkRefreshSchedule::Clock::now());
    _refreshTimer->start(static_cast<int>(std::max<milliseconds::rep>(wait.count(), 0)));
    _refreshArmedFor = due;
}

void MainWindow::OnRefreshTimer()
{
    // A timer may fire a little before its time: then nothing is taken and it is armed again.
    if (_refreshes.TakeDue(NetworkRefreshSchedule::Clock::now()))
        RefreshNetworkInfo();
    ArmRefreshTimer();
}

void MainWindow::RefreshNetworkInfo()
{
    // A failed refresh leaves what the window shows; the next change tries again.
    try {
        _vm.SyncNetworkInfo(_env.GetNetworkInfo());
        _warnings.Worked(FailureWarnings::Kind::Snapshot);
    } catch (...) {
        _warnings.Failed(FailureWarnings::Kind::Snapshot, CurrentReason());
    }
}

void MainWindow::OnWindowState(Qt::WindowStates state)
{
    // One trim per change to minimised: a change among minimised states trims nothing more.
    const bool minimised = state.testFlag(Qt::WindowMinimized);
    const bool becameMinimised = minimised && !_minimised;
    _minimised = minimised;
    if (!becameMinimised)
        return;
    try {
        if (_env.TrimWorkingSet())
            _warnings.Worked(FailureWarnings::Kind::Trim);
        else
            _warnings.Failed(FailureWarnings::Kind::Trim, "the system refused it");
        _env.ReleaseHeap();
    } catch (...) {
        _warnings.Failed(FailureWarnings::Kind::Trim, CurrentReason());
    }
}

void MainWindow::OnClosed()
{
    _timer->Stop();
    _refreshes.Clear();
    ArmRefreshTimer();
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
    // A save the file code refuses or that fails (a link, a read-only folder) leaves the old
    // file; the close goes on and the reason is logged.
    const std::optional<std::string> failure =
        ::Quorvane::SaveWindowSettings(_settingsPath, _placement, _currentPosition);
    if (failure)
        _warnings.Failed(FailureWarnings::Kind::Save, failure->c_str());
    else
        _warnings.Worked(FailureWarnings::Kind::Save);
}

void MainWindow::SaveOnDisplayLoss() noexcept
{
    // The window cannot be asked any more, so only a recorded position is written. A failure
    // goes unlogged: the log runs through the toolkit, which is being torn down.
    if (!_currentPosition.isNull())
        (void)::Quorvane::SaveWindowSettings(_settingsPath, _placement, _currentPosition);
}

} // namespace Quorvane
