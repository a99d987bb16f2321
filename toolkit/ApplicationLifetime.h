#pragma once
// How the application runs: the classic desktop lifetime shows its main window, runs the
// message loop and ends when the last window has closed.
#include <QWidget>

#include <memory>

namespace Quorvane {

class IApplicationLifetime {
public:
    virtual ~IApplicationLifetime() = default;
};

class IClassicDesktopStyleApplicationLifetime : public IApplicationLifetime {
public:
    [[nodiscard]] virtual QWidget* MainWindow() const = 0;
    virtual void SetMainWindow(std::unique_ptr<QWidget> window) = 0;
};

class ClassicDesktopLifetime final : public IClassicDesktopStyleApplicationLifetime {
public:
    [[nodiscard]] QWidget* MainWindow() const override { return _mainWindow.get(); }
    void SetMainWindow(std::unique_ptr<QWidget> window) override { _mainWindow = std::move(window); }

    // Shows the main window and runs the message loop until the last window has closed.
    int Run();

private:
    std::unique_ptr<QWidget> _mainWindow;
};

} // namespace Quorvane
