#pragma once
// Where a ring slice lies and how it is painted. Angles are in degrees clockwise from three
// o'clock on the screen (y grows downwards), as the chart's InitialRotation is given.
#include "toolkit/model/Brush.h"

#include <QPointF>
#include <QRectF>
#include <QRegion>

class QPainter;

namespace Quorvane {

struct RingRadii {
    double Inner = 0;
    double Outer = 0;
    [[nodiscard]] bool IsEmpty() const { return !(Outer > Inner); }

    friend bool operator==(const RingRadii&, const RingRadii&) = default;
};

struct RingSlice {
    QPointF Centre;
    RingRadii Radii;
    double StartDegrees = 0;
    double SpanDegrees = 0; // clockwise, 0 to 360
    Argb Color = 0;

    friend bool operator==(const RingSlice&, const RingSlice&) = default;
};

// The ring of a pie series inside the chart's content rectangle. The outer edge is the largest
// circle that fits; the ring is at most maxRadialWidth thick (0: no limit), grows inwards from
// that edge, and never reaches inside innerRadius. So InnerRadius 12 with width 2 in a 61 px
// high gauge gives a thin 2 px ring at the rim, which is how a ring gauge reads best.
RingRadii RingRadiiIn(const QRectF& content, double innerRadius, double maxRadialWidth);

// Pixels that can change when the slice's arc moves between the two angles (either order):
// a few small boxes that follow the ring, so the chart's middle is left alone.
QRegion SweepRegion(const QPointF& centre, const RingRadii& radii, double fromDegrees, double toDegrees);

// Draws the slice antialiased, as an arc stroke that fills the ring between its two radii.
void PaintRingSlice(QPainter& painter, const RingSlice& slice);

} // namespace Quorvane
