// The view-model side of one tick in the real main window, offscreen: the four gauge values
// stored with their change notices, the bindings they reach (value texts, ring series) and, in
// the second case, the layout and paint work those stores leave queued.
#include "app/MainWindow.h"
#include "viewmodel/MainViewModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quorvane;

struct ShownWindow {
    std::unique_ptr<MainWindow> Window = std::make_unique<MainWindow>();
    MainViewModel& Vm = *static_cast<MainViewModel*>(Window->DataContext());
    int Round = 0;

    ShownWindow()
    {
        Window->show();
        QCoreApplication::sendPostedEvents();
    }

    // Every round stores four values that differ from the previous round's, as a busy
    // machine's readings do; one gauge crosses the alarm level each time.
    void StoreTick()
    {
        const double step = (++Round % 2) ? 1 : -1;
        Vm.SetCpuValue(37 + 6 * step);
        Vm.SetMemValue(61.4 + 0.2 * step);
        Vm.SetDiskValue(79 + 3 * step);
        Vm.SetNetValue(4 + step);
    }
};

void BM_TickStores(benchmark::State& state)
{
    ShownWindow shown;
    for (auto _ : state)
        shown.StoreTick();
    QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_TickStores);

// The stores and the posted work they cause: relayout of the changed texts and the repaint.
void BM_TickStoresAndPostedWork(benchmark::State& state)
{
    ShownWindow shown;
    for (auto _ : state) {
        shown.StoreTick();
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_TickStoresAndPostedWork);

} // namespace
