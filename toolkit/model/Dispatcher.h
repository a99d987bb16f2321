#pragma once
// Work queued to the UI thread by priority: Background < Input < Default.
#include <functional>

class QObject;

namespace Quorvane {

enum class DispatcherPriority { Background, Input, Default };

// The Qt posted-event priority that carries work of the given dispatcher priority.
// Background is below Qt's normal posted events; Input and Default are normal ones (real input
// never goes through the posted queue, so nothing posted can rank between it and Default).
int ToQtEventPriority(DispatcherPriority priority) noexcept;

class Dispatcher {
public:
    // The dispatcher of the QApplication's thread. Safe to call from any thread once the
    // application object exists.
    static Dispatcher& UIThread();

    // Queues the work to the UI thread; callable from any thread. Work that throws is dropped
    // with a warning, as nothing may unwind through the event loop.
    void Post(std::function<void()> work, DispatcherPriority priority = DispatcherPriority::Default);

    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

private:
    Dispatcher();
    QObject* _receiver;
};

} // namespace Quorvane
