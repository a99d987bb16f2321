#pragma once
// A pie chart control that the gauges use as a ring: each value of each pie series is one slice,
// an arc of value/MaxValue of the circle, clockwise from InitialRotation, drawn between the
// series' inner radius and its greatest ring width in the series' fill colour. A replaced value
// animates its arc; a replaced fill redraws it. Mouse presses pass through to the window.
#include "toolkit/PieChartGeometry.h"
#include "toolkit/model/PieSeries.h"

#include <QWidget>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace Quorvane {

enum class TooltipPosition { Hidden, Top, Bottom, Left, Right, Center, Auto };

class PieChart : public QWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* parent = nullptr);
    ~PieChart() override;

    // The series to draw; null or empty draws nothing. The chart follows each pie series'
    // Changed signal and its value list until the series are replaced or the chart dies.
    void SetSeries(SeriesArrayPtr series);
    [[nodiscard]] const SeriesArrayPtr& Series() const { return _series; }

    // Where the first slice starts, in degrees clockwise from three o'clock: -90 is the top.
    void SetInitialRotation(double degrees);
    [[nodiscard]] double InitialRotation() const { return _initialRotation; }

    // The value that fills the whole circle. Not a positive number: the sum of the values.
    void SetMaxValue(double value);
    [[nodiscard]] double MaxValue() const { return _maxValue; }

    // No tooltip is drawn by this control in any position; Hidden is what the gauges ask for.
    void SetTooltipPosition(TooltipPosition position) { _tooltipPosition = position; }
    [[nodiscard]] TooltipPosition GetTooltipPosition() const { return _tooltipPosition; }

    // True while at least one arc is still moving towards its value.
    [[nodiscard]] bool IsAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SeriesState;

    void Attach(const std::shared_ptr<ISeries>& series);
    void DetachAll();
    void FollowValues(SeriesState& state);
    void OnSeriesChanged(SeriesState& state);
    void OnValuesChanged(SeriesState& state, const CollectionChange<double>& change);
    [[nodiscard]] std::vector<RingSlice> Slices() const;
    [[nodiscard]] double FullScale() const;
    [[nodiscard]] bool CanAnimate() const;
    [[nodiscard]] double PixelsPerFraction() const;
    void Retarget(bool animate);
    [[nodiscard]] std::optional<qint64> MotionEnd() const;
    bool OnFrame(qint64 now);
    void InvalidateChanges(const std::vector<RingSlice>& before);
    void PaintSlices(QPainter& painter) const;

    SeriesArrayPtr _series;
    std::vector<std::unique_ptr<SeriesState>> _states;
    double _initialRotation = 0;
    double _maxValue = std::numeric_limits<double>::quiet_NaN();
    TooltipPosition _tooltipPosition = TooltipPosition::Hidden;
};

} // namespace Quorvane
