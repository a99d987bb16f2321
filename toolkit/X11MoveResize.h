#pragma once
// Hands a window's move to an X11 window manager with _NET_WM_MOVERESIZE, carrying the pointer
// position the caller gives. Qt 6.4's own QWindow::startSystemMove() converts its last
// pointer position with the window's current position, which is wrong once the window has
// been moved since that pointer event; the manager then starts from the wrong place or
// drops the move.
#include <QPoint>

class QWindow;

namespace Quorvane {

class X11MoveResize {
public:
    // True when the application talks to an X server.
    [[nodiscard]] static bool IsX11();

    // Starts the manager's move of the window with button 1, the pointer at a global physical
    // position. False, with nothing sent, when no running window manager supports the move.
    [[nodiscard]] static bool StartMove(const QWindow& window, QPoint physicalPointer);

    // Ends a move the manager may still be starting: used when the button came up before the
    // manager took the pointer, which would otherwise leave it moving the window.
    static void CancelMove(const QWindow& window);
};

} // namespace Quorvane
