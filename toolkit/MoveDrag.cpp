#include "toolkit/MoveDrag.h"

#include "toolkit/TopLevelWindow.h"
#include "toolkit/X11MoveResize.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace Quorvane {

MoveDrag::MoveDrag(TopLevelWindow& window) : _window(window) {}

MoveDrag::~MoveDrag()
{
    Finish();
}

void MoveDrag::Begin(QPointF globalPress)
{
    // The pointer is followed through the application so that moves reach us whichever
    // child of the window holds the implicit grab.
    if (_phase == Phase::Idle)
        qApp->installEventFilter(this);
    _phase = Phase::Pending;
    _pressGlobal = globalPress;
    _startPosition = _window.Position();
}

void MoveDrag::Cancel()
{
    Finish();
}

void MoveDrag::Finish()
{
    if (_phase == Phase::Idle)
        return;
    _phase = Phase::Idle;
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MoveDrag::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &_window)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool leftUp = !mouse->buttons().testFlag(Qt::LeftButton);
    if (_phase == Phase::HandedOver) {
        if (leftUp)
            OnButtonUp(type == QEvent::MouseButtonRelease);
        return false;
    }
    if (type == QEvent::MouseButtonRelease || leftUp) {
        Finish();
        return false;
    }
    OnPointerMoved(mouse->globalPosition());
    return false;
}

// Once the manager has the pointer, no release reaches the window; one that does came before
// the manager took over, and it would otherwise go on moving the window with the button up.
void MoveDrag::OnButtonUp(bool released)
{
    QWindow* window = _window.windowHandle();
    if (released && window)
        X11MoveResize::CancelMove(*window);
    Finish();
}

QPoint MoveDrag::TravelledPhysical(QPointF global) const
{
    const QPointF travelled = (global - _pressGlobal) * _window.devicePixelRatioF();
    return travelled.toPoint();
}

void MoveDrag::OnPointerMoved(QPointF global)
{
    const QPoint travelled = TravelledPhysical(global);
    if (_phase == Phase::SelfMoving) {
        _window.SetPosition(_startPosition + travelled);
        return;
    }
    const QPointF logical = global - _pressGlobal;
    if (logical.manhattanLength() < QApplication::startDragDistance())
        return;
    _window.SetPosition(_startPosition + travelled);
    if (!HandToWindowSystem(global))
        _phase = Phase::SelfMoving;
}

bool MoveDrag::HandToWindowSystem(QPointF global)
{
    QWindow* window = _window.windowHandle();
    if (!window)
        return false;
    if (!X11MoveResize::IsX11()) {
        if (!window->startSystemMove())
            return false;
        Finish(); // the window system owns the drag until the button comes up
        return true;
    }
    const QPoint pointer = QHighDpi::toNativeGlobalPosition(global, window).toPoint();
    if (!X11MoveResize::StartMove(*window, pointer))
        return false;
    _phase = Phase::HandedOver;
    return true;
}

} // namespace Quorvane
