// One frame of the ring animation painted offscreen: a gauge cell on the window's dark
// background, painted whole and painted only where one animation step changes the ring.
#include "toolkit/model/NamedColors.h"
#include "toolkit/PieChart.h"
#include "toolkit/PieChartGeometry.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quorvane;

struct GaugeCell {
    QWidget Window;
    PieChart* Chart = new PieChart(&Window);
    std::shared_ptr<PieSeries<double>> Series = std::make_shared<PieSeries<double>>();
    QImage Target{150, 85, QImage::Format_ARGB32_Premultiplied};

    explicit GaugeCell(double value)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFF1E1E1Eu));
        Window.setPalette(palette);
        Window.setAutoFillBackground(true);
        Window.resize(150, 85);
        Chart->setGeometry(0, 0, 150, 85);
        Chart->setContentsMargins(12, 12, 12, 12);
        Chart->SetInitialRotation(-90);
        Chart->SetMaxValue(100);
        Series->SetValues(std::make_shared<ObservableCollection<double>>(std::initializer_list<double>{value}));
        Series->SetInnerRadius(12);
        Series->SetMaxRadialColumnWidth(2);
        Series->SetHoverPushout(0);
        Series->SetFill(std::make_shared<SolidColorPaint>(Colors::PaleGreen));
        Chart->SetSeries(std::make_shared<SeriesArray>(SeriesArray{Series}));
    }

    void Paint(const QRegion& area) { Window.render(&Target, QPoint(), area); }
};

void BM_RingFrameWholeCell(benchmark::State& state)
{
    GaugeCell cell(62);
    for (auto _ : state) {
        cell.Paint(QRegion(0, 0, 150, 85));
        benchmark::DoNotOptimize(cell.Target.constBits());
    }
}
BENCHMARK(BM_RingFrameWholeCell);

// A step of a few degrees at the arc's end: the usual frame while a value eases in.
void BM_RingFrameChangedArea(benchmark::State& state)
{
    GaugeCell cell(62);
    const RingRadii radii = RingRadiiIn(QRectF(12, 12, 126, 61), 12, 2);
    const double end = -90 + 0.62 * 360;
    const QRegion step = SweepRegion(QPointF(75, 42.5), radii, end - static_cast<double>(state.range(0)), end);
    for (auto _ : state) {
        cell.Paint(step);
        benchmark::DoNotOptimize(cell.Target.constBits());
    }
    double pixels = 0;
    for (const QRect& box : step)
        pixels += box.width() * box.height();
    state.counters["pixels"] = pixels;
}
BENCHMARK(BM_RingFrameChangedArea)->Arg(3)->Arg(30)->Arg(120);

} // namespace
