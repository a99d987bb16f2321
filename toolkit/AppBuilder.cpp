#include "toolkit/AppBuilder.h"

#include "toolkit/TraceLogSink.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>

namespace Quorvane {

AppBuilder AppBuilder::Configure(Factory factory)
{
    return AppBuilder(std::move(factory));
}

AppBuilder& AppBuilder::UsePlatformDetect()
{
#ifndef _WIN32
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    return *this;
}

AppBuilder& AppBuilder::WithInterFont()
{
    _interFont = true;
    return *this;
}

AppBuilder& AppBuilder::LogToTrace(QtMsgType level)
{
    TraceLogSink::Install(level);
    return *this;
}

void AppBuilder::PreferProgramDirectory(const QString& directory)
{
    // addLibraryPath prepends, so the program's folder is searched before the system's.
    if (!directory.isEmpty())
        QCoreApplication::addLibraryPath(directory);
}

void AppBuilder::RegisterInterFont()
{
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("Inter*")}, QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    QFont font = QApplication::font();
    const QString platformFamily = font.family();
    font.setFamilies({QStringLiteral("Inter"), platformFamily});
    QApplication::setFont(font);
}

int AppBuilder::StartWithClassicDesktopLifetime(int& argc, char** argv)
{
    QApplication qtApp(argc, argv);
    if (_interFont)
        RegisterInterFont();

    ClassicDesktopLifetime lifetime;
    std::unique_ptr<Application> app = _factory();
    app->SetApplicationLifetime(&lifetime);
    app->Initialize();
    app->OnFrameworkInitializationCompleted();
    const int code = lifetime.Run();
    app.reset();
    return code;
}

} // namespace Quorvane
