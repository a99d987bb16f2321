#pragma once
// Hands on every position the X server or the window manager reports for one top-level window,
// in physical pixels, as its ConfigureNotify events reach the application. Qt 6.4 turns into a
// move event only a report that differs from the geometry it delivered last, so a manager that
// answers a move request by keeping the window where it was (one that pulls the window back into
// sight, say) goes unseen by the window's move events.
#include <QAbstractNativeEventFilter>
#include <QPoint>

#include <functional>
#include <optional>

namespace Quorvane {

class X11PositionReports : public QAbstractNativeEventFilter {
public:
    // The window's X id, 0 while it has none.
    using WindowId = std::function<unsigned()>;
    // The window's own top-left corner on the root window, without a manager's frame.
    using Report = std::function<void(QPoint clientTopLeft)>;

    // Reports nothing where the application does not talk to an X server.
    X11PositionReports(WindowId windowId, Report report);
    ~X11PositionReports() override;
    X11PositionReports(const X11PositionReports&) = delete;
    X11PositionReports& operator=(const X11PositionReports&) = delete;

    // True when reports come: the application talks to an X server.
    [[nodiscard]] bool Active() const { return _active; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    [[nodiscard]] std::optional<QPoint> RootPosition(unsigned window, QPoint eventPosition, bool sent);

    WindowId _windowId;
    Report _report;
    bool _active = false;
    unsigned _root = 0; // the root window of _rootOf, 0 until asked
    unsigned _rootOf = 0;
};

} // namespace Quorvane
