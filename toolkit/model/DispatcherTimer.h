#pragma once
// A timer of the UI thread whose tick waits its turn in the dispatcher's queue at the timer's
// priority. It re-arms only after the tick's handlers have returned, so ticks never overlap
// and a late tick is not made up; once stopped it never ticks, even if a tick is queued.
#include "toolkit/model/Dispatcher.h"

#include <QObject>
#include <QTimer>
#include <chrono>

namespace Quorvane {

class DispatcherTimer : public QObject {
    Q_OBJECT
public:
    explicit DispatcherTimer(DispatcherPriority priority, QObject* parent = nullptr);

    void SetInterval(std::chrono::milliseconds interval);

    // Start (re)arms the timer one interval from now.
    void Start();
    void Stop();
    bool IsEnabled() const { return _enabled; }

signals:
    void Tick();

protected:
    bool event(QEvent* e) override;

private:
    void OnDue();
    void RunTick();
    void Arm();

    DispatcherPriority _priority;
    std::chrono::milliseconds _interval{0};
    QTimer _due;
    bool _enabled = false;
    unsigned _generation = 0; // a queued tick of an earlier run is stale
};

} // namespace Quorvane
