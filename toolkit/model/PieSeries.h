#pragma once
// The chart model: paints, series and a pie series over values. A chart control draws the
// series and follows their announcements (a new fill, a replaced value).
#include "toolkit/model/Brush.h"
#include "toolkit/model/ObservableCollection.h"
#include "toolkit/model/Signal.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quorvane {

class IPaint {
public:
    virtual ~IPaint() = default;
};

class SolidColorPaint final : public IPaint {
public:
    explicit SolidColorPaint(Argb color) : _color(color) {}
    [[nodiscard]] Argb Color() const { return _color; }

private:
    Argb _color;
};

using PaintPtr = std::shared_ptr<const IPaint>;

class ISeries {
public:
    virtual ~ISeries() = default;
    // Raised when a setting that changes the drawing (the fill) is replaced.
    Signal<> Changed;
};

template <typename TValue>
class PieSeries final : public ISeries {
public:
    using ValueList = ObservableCollection<TValue>;

    [[nodiscard]] const std::shared_ptr<ValueList>& Values() const { return _values; }
    void SetValues(std::shared_ptr<ValueList> values)
    {
        _values = std::move(values);
        Changed.Emit();
    }

    [[nodiscard]] double InnerRadius() const { return _innerRadius; }
    void SetInnerRadius(double value)
    {
        _innerRadius = value;
        Changed.Emit();
    }

    [[nodiscard]] double MaxRadialColumnWidth() const { return _maxRadialColumnWidth; }
    void SetMaxRadialColumnWidth(double value)
    {
        _maxRadialColumnWidth = value;
        Changed.Emit();
    }

    [[nodiscard]] double HoverPushout() const { return _hoverPushout; }
    void SetHoverPushout(double value)
    {
        _hoverPushout = value;
        Changed.Emit();
    }

    [[nodiscard]] const PaintPtr& Fill() const { return _fill; }
    void SetFill(PaintPtr fill)
    {
        _fill = std::move(fill);
        Changed.Emit();
    }

private:
    std::shared_ptr<ValueList> _values;
    double _innerRadius = 0;
    double _maxRadialColumnWidth = 0; // 0: no limit
    double _hoverPushout = 5;         // the chart's default push-out
    PaintPtr _fill;
};

// A chart's series: an array of series. The gauges use arrays of length one.
using SeriesArray = std::vector<std::shared_ptr<ISeries>>;
using SeriesArrayPtr = std::shared_ptr<SeriesArray>;

} // namespace Quorvane
