#include "toolkit/model/DispatcherTimer.h"

#include "toolkit/model/LogCategories.h"

#include <QCoreApplication>
#include <QEvent>
#include <exception>

namespace Quorvane {
namespace {

class TickEvent : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }

    explicit TickEvent(unsigned generation) : QEvent(EventType()), generation(generation) {}

    const unsigned generation;
};

} // namespace

DispatcherTimer::DispatcherTimer(DispatcherPriority priority, QObject* parent) : QObject(parent), _priority(priority)
{
    _due.setSingleShot(true);
    _due.setTimerType(Qt::PreciseTimer);
    connect(&_due, &QTimer::timeout, this, &DispatcherTimer::OnDue);
}

void DispatcherTimer::SetInterval(std::chrono::milliseconds interval)
{
    _interval = interval;
    if (_enabled)
        Start();
}

void DispatcherTimer::Start()
{
    _enabled = true;
    ++_generation;
    Arm();
}

void DispatcherTimer::Stop()
{
    _enabled = false;
    ++_generation;
    _due.stop();
}

void DispatcherTimer::Arm()
{
    _due.start(_interval);
}

// The interval is over: the tick waits in the queue behind work of higher priority.
void DispatcherTimer::OnDue()
{
    QCoreApplication::postEvent(this, new TickEvent(_generation), ToQtEventPriority(_priority));
}

bool DispatcherTimer::event(QEvent* e)
{
    if (e->type() != TickEvent::EventType())
        return QObject::event(e);
    if (_enabled && static_cast<TickEvent*>(e)->generation == _generation)
        RunTick();
    return true;
}

void DispatcherTimer::RunTick()
{
    const unsigned generation = _generation;
    // Nothing may unwind through the event loop; a handler's failure ends only this tick.
    try {
        emit Tick();
    } catch (const std::exception& failure) {
        qCWarning(LogDispatcher, "DispatcherTimer: tick handler failed: %s", failure.what());
    } catch (...) {
        qCWarning(LogDispatcher, "DispatcherTimer: tick handler failed");
    }
    // A handler that stopped or restarted the timer has already decided what comes next.
    if (_enabled && generation == _generation)
        Arm();
}

} // namespace Quorvane
