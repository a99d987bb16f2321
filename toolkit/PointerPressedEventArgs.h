#pragma once
// A pointer press as the window's handler sees it: where it happened, which buttons were down
// at that moment (not only the one that caused it), the modifiers, and whether a handler has
// taken it.
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <Qt>

namespace Quorvane {

struct PointerPointProperties {
    bool IsLeftButtonPressed = false;
    bool IsMiddleButtonPressed = false;
    bool IsRightButtonPressed = false;
};

struct PointerPoint {
    QPointF Position; // relative to the element asked for
    PointerPointProperties Properties;
};

class PointerPressedEventArgs {
public:
    PointerPressedEventArgs(QPointF globalPosition, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
        : _globalPosition(globalPosition), _buttons(buttons), _modifiers(modifiers)
    {
    }

    // The pointer's state at the press, with its position relative to `relativeTo`
    // (global logical coordinates when null).
    [[nodiscard]] PointerPoint GetCurrentPoint(const QWidget* relativeTo) const
    {
        PointerPoint point;
        point.Position = relativeTo ? relativeTo->mapFromGlobal(_globalPosition) : _globalPosition;
        point.Properties.IsLeftButtonPressed = _buttons.testFlag(Qt::LeftButton);
        point.Properties.IsMiddleButtonPressed = _buttons.testFlag(Qt::MiddleButton);
        point.Properties.IsRightButtonPressed = _buttons.testFlag(Qt::RightButton);
        return point;
    }

    [[nodiscard]] QPointF GlobalPosition() const { return _globalPosition; }
    [[nodiscard]] Qt::MouseButtons Buttons() const { return _buttons; }
    [[nodiscard]] Qt::KeyboardModifiers KeyModifiers() const { return _modifiers; }

    bool Handled = false;

private:
    QPointF _globalPosition;
    Qt::MouseButtons _buttons;
    Qt::KeyboardModifiers _modifiers;
};

} // namespace Quorvane
