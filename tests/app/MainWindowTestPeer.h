#pragma once
// Reaches the controller's private state for tests.
#include "app/MainWindow.h"

namespace Quorvane {

class MainWindowTestPeer {
public:
    explicit MainWindowTestPeer(MainWindow& window) : _window(window) {}
    MainViewModel& ViewModel() { return _window._vm; }
    bool& IsUpdating() { return _window._isUpdating; }
    void UpdateStats() { _window.UpdateStats(); }
    DispatcherTimer& Timer() { return *_window._timer; }
    const BindingScope& Bindings() { return _window._bindings; }
    // A copy of the window's refresh schedule, with the delay and grain the window gave it.
    NetworkRefreshSchedule Refreshes() const { return _window._refreshes; }

private:
    MainWindow& _window;
};

} // namespace Quorvane
