/*
 * Paints a fixed-size caption button whose face follows press and hover state and whose glyph
 * follows its kind. Hover is tracked by the enter and leave events, and each asks for a repaint.
 */
#include "toolkit/CaptionButton.h"

#include <QPainter>
#include <QPen>

namespace Quorvane {
namespace {

// Alpha lets the window's background show through the glyph and the lighter faces.
const QColor GlyphColor(255, 255, 255, 200);
const QColor HoverFace(255, 255, 255, 40);
// Unlike the other faces, the close hover face is opaque.
const QColor CloseHoverFace(0xE8, 0x11, 0x23);
const QColor PressedFace(255, 255, 255, 70);
constexpr int GlyphSize = 8;

} // namespace

CaptionButton::CaptionButton(Kind kind, QWidget* parent) : QAbstractButton(parent), _kind(kind)
{
    // Clicking it leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(ButtonWidth, ButtonHeight);
    // Any kind other than Close gets the Minimize tip.
    setToolTip(kind == Kind::Close ? QStringLiteral("Close") : QStringLiteral("Minimize"));
}

void CaptionButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CaptionButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pressed wins over hover; the close button's pressed face is its hover red darkened by factor
    // 120.
    if (isDown())
        painter.fillRect(rect(), _kind == Kind::Close ? CloseHoverFace.darker(120) : PressedFace);
    else if (_hovered)
        painter.fillRect(rect(), _kind == Kind::Close ? CloseHoverFace : HoverFace);
    PaintGlyph(painter);
}

void CaptionButton::PaintGlyph(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(GlyphColor, 1.0));
    // A floating-point centre keeps the glyph symmetric: for 32 x 35 it is (16, 17.5).
    const QPointF c = QRectF(rect()).center();
    const qreal h = GlyphSize / 2.0;
    if (_kind == Kind::Minimise) {
        painter.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        return;
    }
    // Close draws an X, two diagonals across an 8 x 8 square.
    painter.drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
    painter.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
}

} // namespace Quorvane
