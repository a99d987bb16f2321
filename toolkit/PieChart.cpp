#include "toolkit/PieChart.h"

#include "toolkit/ArcAnimation.h"
#include "toolkit/ArcAnimationClock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Quorvane {

namespace {

// A frame is painted only once the arc's end has moved this far along the rim (or has arrived),
// so small changes cost few frames and a settled ring costs none. A change smaller than this
// is shown at once, without frames.
constexpr double MinStepPixels = 1.0;

double FractionOf(double value, double fullScale)
{
    if (!(value > 0) || !(fullScale > 0))
        return 0; // NaN, negative and zero values draw no arc
    const double fraction = value / fullScale;
    return std::isnan(fraction) ? 0 : std::min(fraction, 1.0);
}

} // namespace

struct PieChart::SeriesState {
    struct Arc {
        ArcAnimation Motion;
        double Painted = 0; // the fraction the last requested frame shows
    };

    std::shared_ptr<ISeries> Series;
    PieSeries<double>* Pie = nullptr; // null: a series this chart cannot draw
    Signal<>::Token ChangedToken = 0;
    std::shared_ptr<ObservableCollection<double>> Values;
    Signal<const CollectionChange<double>&>::Token ValuesToken = 0;
    std::vector<Arc> Arcs; // one per value

    // What the drawing uses, taken when the series announces a change.
    std::optional<Argb> Color;
    double InnerRadius = 0;
    double MaxRadialWidth = 0;

    void TakeSettings()
    {
        const auto* solid = Pie ? dynamic_cast<const SolidColorPaint*>(Pie->Fill().get()) : nullptr;
        Color = solid ? std::optional<Argb>(solid->Color()) : std::nullopt;
        InnerRadius = Pie ? Pie->InnerRadius() : 0;
        MaxRadialWidth = Pie ? Pie->MaxRadialColumnWidth() : 0;
    }
};

PieChart::PieChart(QWidget* parent) : QWidget(parent)
{
    // Presses go to the window underneath, which starts its move-drag from them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PieChart::~PieChart()
{
    ArcAnimationClock::Instance().Stop(this);
    DetachAll();
}

void PieChart::SetSeries(SeriesArrayPtr series)
{
    DetachAll();
    _series = std::move(series);
    if (_series) {
        for (const auto& element : *_series)
            if (element)
                Attach(element);
    }
    Retarget(false);
    update();
}

void PieChart::SetInitialRotation(double degrees)
{
    _initialRotation = degrees;
    update();
}

void PieChart::SetMaxValue(double value)
{
    _maxValue = value;
    Retarget(false);
    update();
}

bool PieChart::IsAnimating() const
{
    for (const auto& state : _states)
        for (const auto& arc : state->Arcs)
            if (arc.Motion.IsMoving())
                return true;
    return false;
}

void PieChart::Attach(const std::shared_ptr<ISeries>& series)
{
    auto state = std::make_unique<SeriesState>();
    state->Series = series;
    state->Pie = dynamic_cast<PieSeries<double>*>(series.get());
    SeriesState* raw = state.get();
    state->ChangedToken = series->Changed.Connect([this, raw] { OnSeriesChanged(*raw); });
    state->TakeSettings();
    FollowValues(*state);
    _states.push_back(std::move(state));
}

void PieChart::DetachAll()
{
    for (const auto& state : _states) {
        state->Series->Changed.Disconnect(state->ChangedToken);
        if (state->Values)
            state->Values->CollectionChanged.Disconnect(state->ValuesToken);
    }
    _states.clear();
}

// Follows the series' current value list, leaving the one it followed before.
void PieChart::FollowValues(SeriesState& state)
{
    const auto current = state.Pie ? state.Pie->Values() : nullptr;
    if (current != state.Values) {
        if (state.Values)
            state.Values->CollectionChanged.Disconnect(state.ValuesToken);
        state.Values = current;
        if (state.Values)
            state.ValuesToken = state.Values->CollectionChanged.Connect(
                [this, raw = &state](const CollectionChange<double>& change) { OnValuesChanged(*raw, change); });
    }
    state.Arcs.assign(state.Values ? static_cast<std::size_t>(state.Values->Count()) : 0, {});
}

void PieChart::OnSeriesChanged(SeriesState& state)
{
    const auto before = Slices();
    state.TakeSettings();
    if ((state.Pie ? state.Pie->Values() : nullptr) != state.Values) {
        FollowValues(state);
        Retarget(false);
    }
    InvalidateChanges(before);
}

void PieChart::OnValuesChanged(SeriesState& state, const CollectionChange<double>& change)
{
    const auto before = Slices();
    if (change.Action == CollectionChangeAction::Replace &&
        state.Arcs.size() == static_cast<std::size_t>(state.Values->Count())) {
        Retarget(true);
    } else {
        FollowValues(state); // the number of slices changed: show the new ones as they are
        Retarget(false);
    }
    InvalidateChanges(before);
}

double PieChart::FullScale() const
{
    if (_maxValue > 0)
        return _maxValue;
    double sum = 0; // no full scale given: the slices share the whole circle
    for (const auto& state : _states)
        if (state->Values)
            for (double value : *state->Values)
                if (value > 0)
                    sum += value;
    return sum;
}

bool PieChart::CanAnimate() const
{
    const QWindow* handle = window()->windowHandle();
    return isVisible() && handle && handle->isExposed();
}

// Points every arc at its value; moving arcs get frames, the others (those that move less than
// a step, or all when the chart cannot be seen) show their value at once.
void PieChart::Retarget(bool animate)
{
    auto& clock = ArcAnimationClock::Instance();
    const bool moving = animate && CanAnimate();
    const double fullScale = FullScale();
    const double pixelsPerFraction = PixelsPerFraction();
    const qint64 now = clock.Now();
    for (const auto& state : _states) {
        for (std::size_t i = 0; i < state->Arcs.size(); ++i) {
            auto& arc = state->Arcs[i];
            const double target = FractionOf((*state->Values)[static_cast<int>(i)], fullScale);
            if (moving && std::abs(target - arc.Motion.Shown()) * pixelsPerFraction >= MinStepPixels) {
                arc.Motion.Retarget(target, now);
            } else {
                arc.Motion.JumpTo(target);
                arc.Painted = target;
            }
        }
    }
    if (const auto until = MotionEnd())
        clock.Start(
            this, [this](qint64 time) { return OnFrame(time); }, *until);
    else
        clock.Stop(this);
}

// When the last moving arc arrives; none while every arc is still.
std::optional<qint64> PieChart::MotionEnd() const
{
    std::optional<qint64> end;
    for (const auto& state : _states)
        for (const auto& arc : state->Arcs)
            if (arc.Motion.IsMoving())
                end = std::max(end.value_or(arc.Motion.EndsAt()), arc.Motion.EndsAt());
    return end;
}

// How far the arc's end travels along the rim for a change of the whole circle.
double PieChart::PixelsPerFraction() const
{
    return 2 * std::numbers::pi * RingRadiiIn(contentsRect(), 0, 0).Outer;
}

bool PieChart::OnFrame(qint64 now)
{
    const auto before = Slices();
    if (!CanAnimate()) {
        Retarget(false); // hidden or minimised: settle at once and stop the frames
        InvalidateChanges(before);
        return false;
    }
    const double pixelsPerFraction = PixelsPerFraction();
    bool moving = false;
    for (const auto& state : _states) {
        for (auto& arc : state->Arcs) {
            const bool stillMoving = arc.Motion.Advance(now);
            const double shown = arc.Motion.Shown();
            if (!stillMoving || std::abs(shown - arc.Painted) * pixelsPerFraction >= MinStepPixels)
                arc.Painted = shown;
            moving = moving || stillMoving;
        }
    }
    InvalidateChanges(before);
    return moving;
}

std::vector<RingSlice> PieChart::Slices() const
{
    std::vector<RingSlice> slices;
    const QRectF content = contentsRect();
    double used = 0; // share of the circle taken by the slices before
    for (const auto& state : _states) {
        const RingRadii radii = RingRadiiIn(content, state->InnerRadius, state->MaxRadialWidth);
        for (const auto& arc : state->Arcs) {
            const double share = std::clamp(arc.Painted, 0.0, 1.0 - used);
            RingSlice slice{content.center(), radii, _initialRotation + used * 360.0, share * 360.0,
                            state->Color.value_or(0)};
            if (!state->Color)
                slice.SpanDegrees = 0; // a slice without a solid fill is not drawn
            slices.push_back(slice);
            used += share;
        }
    }
    return slices;
}

// Asks for a repaint of just the parts of the ring that differ from before.
void PieChart::InvalidateChanges(const std::vector<RingSlice>& before)
{
    const auto after = Slices();
    if (before.size() != after.size()) {
        update();
        return;
    }
    QRegion dirty;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const RingSlice& a = before[i];
        const RingSlice& b = after[i];
        if (a == b)
            continue;
        if (a.Centre != b.Centre) {
            update();
            return;
        }
        const RingRadii radii{std::min(a.Radii.Inner, b.Radii.Inner), std::max(a.Radii.Outer, b.Radii.Outer)};
        const double endA = a.StartDegrees + a.SpanDegrees;
        const double endB = b.StartDegrees + b.SpanDegrees;
        const bool onlyEndMoved = a.StartDegrees == b.StartDegrees && a.Color == b.Color && a.Radii == b.Radii;
        const double from = onlyEndMoved ? std::min(endA, endB) : std::min(a.StartDegrees, b.StartDegrees);
        dirty += SweepRegion(a.Centre, radii, from, std::max(endA, endB));
    }
    if (!dirty.isEmpty())
        update(dirty & rect());
}

void PieChart::PaintSlices(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const RingSlice& slice : Slices())
        PaintRingSlice(painter, slice);
}

void PieChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintSlices(painter);
}

} // namespace Quorvane
