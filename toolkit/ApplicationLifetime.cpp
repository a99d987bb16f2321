#include "toolkit/ApplicationLifetime.h"

#include <QApplication>

namespace Quorvane {

int ClassicDesktopLifetime::Run()
{
    QApplication::setQuitOnLastWindowClosed(true);
    if (_mainWindow)
        _mainWindow->show();
    const int code = QApplication::exec();
    // The window is gone from the screen; release it while the application object still exists.
    _mainWindow.reset();
    return code;
}

} // namespace Quorvane
