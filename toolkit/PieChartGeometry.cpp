/*
 * Turns a ring and a slice into screen geometry: RingRadiiIn fixes the radii, PaintRingSlice
 * strokes the arc between them, and SweepRegion covers the pixels an arc end can touch while
 * moving between two angles. All three use the same clockwise degrees, so a region built from a
 * slice's old and new end angles matches what repainting that slice changes.
 */
#include "toolkit/PieChartGeometry.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvane {

namespace {

// Boxes span at most this much of the ring, so their straight edges stay within a pixel of it.
constexpr double PieceDegrees = 15.0;
// Covers the antialiased edge and the bulge of the arc between a box's corners.
constexpr double PadPixels = 2.0;

QPointF OnCircle(const QPointF& centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // With y growing downwards, a positive angle turns clockwise on screen: 90 degrees lies
    // straight below the centre.
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

QRect PieceBox(const QPointF& centre, const RingRadii& radii, double from, double to)
{
    const QPointF corners[] = {OnCircle(centre, radii.Inner, from), OnCircle(centre, radii.Outer, from),
                               OnCircle(centre, radii.Inner, to), OnCircle(centre, radii.Outer, to)};
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    // The bounds of the four corners where the piece meets both circles, widened by PadPixels and
    // rounded outwards to whole pixels.
    return QRectF(QPointF(left - PadPixels, top - PadPixels), QPointF(right + PadPixels, bottom + PadPixels))
        .toAlignedRect();
}

} // namespace

RingRadii RingRadiiIn(const QRectF& content, double innerRadius, double maxRadialWidth)
{
    const double outer = std::max(0.0, std::min(content.width(), content.height()) / 2.0);
    double inner = std::max(0.0, innerRadius);
    // Example: a 61 px square gives outer 30.5; inner radius 12 with width 2 gives inner max(12,
    // 28.5) = 28.5, while width 0 leaves it at 12.
    if (maxRadialWidth > 0)
        inner = std::max(inner, outer - maxRadialWidth);
    return {inner, outer};
}

QRegion SweepRegion(const QPointF& centre, const RingRadii& radii, double fromDegrees, double toDegrees)
{
    if (radii.IsEmpty() || fromDegrees == toDegrees)
        return {};
    double from = std::min(fromDegrees, toDegrees);
    // The order of the angles does not matter, and a sweep longer than a full turn is cut to 360
    // degrees, so 10 to 800 covers 10 to 370.
    const double to = std::min(std::max(fromDegrees, toDegrees), from + 360.0);
    QRegion region;
    while (from < to) {
        // From 10 to 50 this adds boxes for 10 to 25, 25 to 40 and 40 to 50.
        const double next = std::min(to, from + PieceDegrees);
        region += PieceBox(centre, radii, from, next);
        from = next;
    }
    return region;
}

void PaintRingSlice(QPainter& painter, const RingSlice& slice)
{
    if (slice.Radii.IsEmpty() || !(slice.SpanDegrees > 0))
        return;
    const double width = slice.Radii.Outer - slice.Radii.Inner;
    const double middle = slice.Radii.Inner + width / 2.0;
    // The pen is as wide as the ring and centred on its middle radius, so the stroke fills inner
    // to outer; flat caps keep the ends at the slice's angles.
    QPen pen(QColor::fromRgba(slice.Color), width, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(slice.Centre - QPointF(middle, middle), QSizeF(2 * middle, 2 * middle));
    // QPainter counts sixteenths of a degree, counter-clockwise.
    const int start = static_cast<int>(std::lround(-slice.StartDegrees * 16.0));
    const int span = static_cast<int>(std::lround(-std::min(slice.SpanDegrees, 360.0) * 16.0));
    painter.drawArc(circle, start, span);
}

} // namespace Quorvane
