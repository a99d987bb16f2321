#pragma once
// Configures the UI toolkit before it starts: the application object's factory, platform
// detection, the default font and the log; then runs the classic desktop lifetime.
#include "toolkit/Application.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace Quorvane {

class AppBuilder {
public:
    using Factory = std::function<std::unique_ptr<Application>()>;

    static AppBuilder Configure(Factory factory);

    // Qt picks the platform plugin itself. On a Wayland session a window can neither stay on
    // top nor place itself, so run on X11 (XWayland) unless the user chose a platform.
    AppBuilder& UsePlatformDetect();
    // Registers the embedded Inter font and makes it the default, the platform's font after it.
    AppBuilder& WithInterFont();
    // Installs the log sink at once: the given level and above, one line each.
    AppBuilder& LogToTrace(QtMsgType level = QtWarningMsg);

    // Sets up the toolkit, makes the one application object, shows the lifetime's main window,
    // runs the message loop and returns the lifetime's exit code. Throws std::runtime_error,
    // naming the display, when the X display Qt would use cannot be opened.
    int StartWithClassicDesktopLifetime(int& argc, char** argv);

    // Looks up Qt's plugins and libraries first in the program's own directory.
    static void PreferProgramDirectory(const QString& directory);
    static void RegisterInterFont();

private:
    explicit AppBuilder(Factory factory) : _factory(std::move(factory)) {}

    Factory _factory;
    bool _interFont = false;
};

} // namespace Quorvane
