#pragma once
// Carries out a window's move-drag after a press. The window system's move is started on the
// first pointer move past the drag distance, not at the press: some X11 window managers stay in
// move mode when the button comes up within ~100 ms of a system move they were handed at the
// press. The window is first moved by the distance already travelled; where the window system
// refuses the move (no window manager), the window follows the pointer by itself until the
// button is released. On X11 the move is handed over with the pointer's own position, and a
// release that still reaches the window afterwards calls the manager's move off.
#include <QObject>
#include <QPoint>
#include <QPointF>

namespace Quorvane {

class TopLevelWindow;

class MoveDrag : public QObject {
    Q_OBJECT
public:
    explicit MoveDrag(TopLevelWindow& window);
    ~MoveDrag() override;

    // Starts following the pointer from a press at a global logical position.
    void Begin(QPointF globalPress);
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, Pending, SelfMoving, HandedOver };

    void OnPointerMoved(QPointF global);
    void OnButtonUp(bool released);
    [[nodiscard]] bool HandToWindowSystem(QPointF global);
    [[nodiscard]] QPoint TravelledPhysical(QPointF global) const;
    void Finish();

    TopLevelWindow& _window;
    Phase _phase = Phase::Idle;
    QPointF _pressGlobal;
    QPoint _startPosition;
};

} // namespace Quorvane
