#include "app/Program.h"

#include "app/App.h"
#include "app/TerminationSignalWatcher.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <exception>

// PrefersXWayland and PrepareProcess differ by system: app/linux/ProgramLinux.cpp,
// app/windows/ProgramWindows.cpp.
namespace Quorvane {

AppBuilder Program::BuildApp()
{
    AppBuilder builder = AppBuilder::Configure([] { return std::make_unique<App>(); });
    if (PrefersXWayland())
        builder.PreferPlatform("xcb");
    // The faces come from the program's resources (resources/CMakeLists.txt).
    builder.WithDefaultFont(QStringLiteral(":/fonts"), QStringLiteral("Inter")).LogToTrace(QtWarningMsg);
    return builder;
}

int Program::Main(int argc, char** argv)
{
    PrepareProcess();
    // From the start a session's end (SIGTERM, SIGHUP, SIGINT) waits for the window to close it.
    TerminationSignalWatcher::Install();
    // Nothing reads the command line: Qt gets the program's name alone, so its own options
    // (-reverse, -stylesheet, -platform ...) act as any other argument does, not at all. Its
    // environment variables still apply.
    char programName[] = "Quorvane";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    try {
        AppBuilder::PreferProgramDirectory(QString::fromStdString(Platform::ExecutableDirectory().string()));
        return BuildApp().StartWithClassicDesktopLifetime(qtArgc, qtArgv);
    } catch (const std::exception& e) {
        // Without its sampler or window the program has nothing to show: say why and stop.
        std::fprintf(stderr, "Quorvane: cannot start: %s\n", e.what());
        return 1;
    }
}

} // namespace Quorvane
