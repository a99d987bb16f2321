#pragma once
// A gauge as the window shows it: a 150 x 85 cell with 12 px margins, a ring that starts at the
// top and fills value/100 of the circle, and helpers to read its pixels.
#include "toolkit/PieChart.h"

#include <QColor>
#include <QImage>

#include <cmath>
#include <memory>
#include <numbers>

namespace Quorvane::Testing {

inline std::shared_ptr<PieSeries<double>> MakeGaugeSeries(Argb color, double value = 0)
{
    auto series = std::make_shared<PieSeries<double>>();
    series->SetValues(std::make_shared<ObservableCollection<double>>(std::initializer_list<double>{value}));
    series->SetInnerRadius(12);
    series->SetMaxRadialColumnWidth(2);
    series->SetHoverPushout(0);
    series->SetFill(std::make_shared<SolidColorPaint>(color));
    return series;
}

inline void SetUpGauge(PieChart& chart, const std::shared_ptr<PieSeries<double>>& series)
{
    chart.resize(150, 85);
    chart.setContentsMargins(12, 12, 12, 12);
    chart.SetInitialRotation(-90);
    chart.SetMaxValue(100);
    chart.SetTooltipPosition(TooltipPosition::Hidden);
    chart.SetSeries(std::make_shared<SeriesArray>(SeriesArray{series}));
}

// The chart's own pixels over a transparent image: anything opaque was drawn by the chart.
inline QImage Render(PieChart& chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
    return image;
}

// Pixels the chart drew inside area.
inline int DrawnPixels(const QImage& image, const QRect& area)
{
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                ++drawn;
    return drawn;
}

inline bool IsColor(const QImage& image, int x, int y, Argb color, int minAlpha = 100)
{
    const QColor pixel = image.pixelColor(x, y);
    const QColor want = QColor::fromRgba(color);
    return pixel.alpha() >= minAlpha && std::abs(pixel.red() - want.red()) < 40 &&
           std::abs(pixel.green() - want.green()) < 40 && std::abs(pixel.blue() - want.blue()) < 40;
}

// The pixel on the middle of the gauge's ring at a share of the circle clockwise from the top.
inline QPoint RingPoint(double share)
{
    const double centreX = 75, centreY = 42.5, middle = 29.5; // 126 x 61 content, 2 px ring
    const double angle = 2 * std::numbers::pi * share;
    return {static_cast<int>(std::floor(centreX + middle * std::sin(angle))),
            static_cast<int>(std::floor(centreY - middle * std::cos(angle)))};
}

} // namespace Quorvane::Testing
