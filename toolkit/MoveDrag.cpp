#include "toolkit/MoveDrag.h"

#include "toolkit/TopLevelWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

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
    if (type == QEvent::MouseButtonRelease || !mouse->buttons().testFlag(Qt::LeftButton)) {
        Finish();
        return false;
    }
    OnPointerMoved(mouse->globalPosition());
    return false;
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
    QWindow* window = _window.windowHandle();
    if (window && window->startSystemMove()) {
        Finish(); // the window system owns the drag until the button comes up
        return;
    }
    _phase = Phase::SelfMoving;
}

} // namespace Quorvane
