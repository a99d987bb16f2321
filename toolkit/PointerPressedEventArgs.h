#pragma once
// A pointer press as the window's handler sees it: where it happened, whether the left button
// was down at that moment (whichever button caused it), and whether a handler has taken it.
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <Qt>

namespace Quorvane {

struct PointerPointProperties {
    bool IsLeftButtonPressed = false;
};

struct PointerPoint {
    QPointF Position; // relative to the element asked for
    PointerPointProperties Properties;
};

class PointerPressedEventArgs {
public:
    PointerPressedEventArgs(QPointF globalPosition, Qt::MouseButtons buttons)
        : _globalPosition(globalPosition), _buttons(buttons)
    {
    }

    // The pointer's state at the press, with its position relative to `relativeTo`
    // (global logical coordinates when null).
    [[nodiscard]] PointerPoint GetCurrentPoint(const QWidget* relativeTo) const
    {
        PointerPoint point;
        point.Position = relativeTo ? relativeTo->mapFromGlobal(_globalPosition) : _globalPosition;
        point.Properties.IsLeftButtonPressed = _buttons.testFlag(Qt::LeftButton);
        return point;
    }

    [[nodiscard]] QPointF GlobalPosition() const { return _globalPosition; }

    bool Handled = false;

private:
    QPointF _globalPosition;
    Qt::MouseButtons _buttons;
};

} // namespace Quorvane
