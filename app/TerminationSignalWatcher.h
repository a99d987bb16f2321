#pragma once
// Reports, on the UI thread, that the session asked the program to end (SIGTERM, SIGHUP or
// SIGINT on Linux). Nothing is ever reported where the platform has no such signals.
#include <QObject>

class QSocketNotifier;

namespace Quorvane {

class TerminationSignalWatcher : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on (at the latest; installing earlier is harmless).
    static void Install();

    explicit TerminationSignalWatcher(QObject* parent = nullptr);

signals:
    void Terminated();

private:
    void OnReadable();

    int _descriptor = -1;
    QSocketNotifier* _notifier = nullptr;
};

} // namespace Quorvane
