// The dispatcher carries work as Qt posted events to a receiver in the UI thread; Qt orders
// its posted-event queue by priority, so Background work waits behind Default work.
#include "toolkit/model/Dispatcher.h"

#include "toolkit/model/LogCategories.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <exception>

namespace Quorvane {
namespace {

class WorkEvent : public QEvent {
public:
    static QEvent::Type EventType()
    {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }

    explicit WorkEvent(std::function<void()> work) : QEvent(EventType()), _work(std::move(work)) {}

    void Run() noexcept
    {
        try {
            _work();
        } catch (const std::exception& failure) {
            qCWarning(LogDispatcher, "Dispatcher: posted work failed: %s", failure.what());
        } catch (...) {
            qCWarning(LogDispatcher, "Dispatcher: posted work failed");
        }
    }

private:
    std::function<void()> _work;
};

class WorkReceiver : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WorkEvent::EventType())
            return QObject::event(e);
        static_cast<WorkEvent*>(e)->Run();
        return true;
    }
};

} // namespace

int ToQtEventPriority(DispatcherPriority priority) noexcept
{
    return priority == DispatcherPriority::Background ? Qt::LowEventPriority : Qt::NormalEventPriority;
}

Dispatcher::Dispatcher() : _receiver(new WorkReceiver)
{
    // Made wherever it is first asked for; it always serves the application's thread.
    if (_receiver->thread() != QCoreApplication::instance()->thread())
        _receiver->moveToThread(QCoreApplication::instance()->thread());
}

Dispatcher& Dispatcher::UIThread()
{
    static Dispatcher* const instance = new Dispatcher; // lives as long as the process
    return *instance;
}

void Dispatcher::Post(std::function<void()> work, DispatcherPriority priority)
{
    QCoreApplication::postEvent(_receiver, new WorkEvent(std::move(work)), ToQtEventPriority(priority));
}

} // namespace Quorvane
