/*
 * Install and the constructor both call WatchTerminationSignals; the constructor watches the
 * descriptor it returns and emits Terminated when TakeTerminationSignals reports a signal.
 */
#include "app/TerminationSignalWatcher.h"

#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

namespace Quorvane {

void TerminationSignalWatcher::Install()
{
    Platform::WatchTerminationSignals();
}

TerminationSignalWatcher::TerminationSignalWatcher(QObject* parent)
    : QObject(parent), _descriptor(Platform::WatchTerminationSignals())
{
    // A negative descriptor leaves no notifier, so Terminated is never emitted.
    if (_descriptor < 0)
        return;
    _notifier = new QSocketNotifier(_descriptor, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignalWatcher::OnReadable);
}

void TerminationSignalWatcher::OnReadable()
{
    if (Platform::TakeTerminationSignals(_descriptor))
        emit Terminated();
}

} // namespace Quorvane
