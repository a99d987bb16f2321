#include "app/MainWindow.h"

#include "app/layouts/MainWindowLayout.h"

namespace Quorvane {

MainWindow::MainWindow()
{
    InitializeComponent(true);
    _bindings.SetDataContext(&_vm);
}

void MainWindow::InitializeComponent(bool loadXaml)
{
    if (loadXaml)
        MainWindowLayout::Populate(*this, _bindings);
}

void MainWindow::OnPointerPressed(QObject* /*sender*/, PointerPressedEventArgs& e)
{
    if (!e.GetCurrentPoint(this).Properties.IsLeftButtonPressed)
        return;
    BeginMoveDrag(e);
}

} // namespace Quorvane
