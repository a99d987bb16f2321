#include "toolkit/AppBuilder.h"

#include "toolkit/TraceLogSink.h"
#include "toolkit/X11DisplayCheck.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace Quorvane {
namespace {

// Registering a font by its resource path copies the whole file into the heap (about 270 KB a
// face, for as long as the program runs); an uncompressed resource is already in memory, mapped
// from the executable, so the font database can use it in place.
void RegisterEmbeddedFont(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    } else {
        QFontDatabase::addApplicationFont(path);
    }
}

} // namespace

AppBuilder AppBuilder::Configure(Factory factory)
{
    return AppBuilder(std::move(factory));
}

AppBuilder& AppBuilder::PreferPlatform(const QByteArray& platform)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
    return *this;
}

AppBuilder& AppBuilder::WithDefaultFont(const QString& resourceFolder, const QString& family)
{
    _defaultFont = DefaultFont{resourceFolder, family};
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

void AppBuilder::UseDefaultFont(const QString& resourceFolder, const QString& family)
{
    QDirIterator fonts(resourceFolder, {family + QLatin1Char('*')}, QDir::Files);
    while (fonts.hasNext())
        RegisterEmbeddedFont(fonts.next());
    QFont font = QApplication::font();
    const QString platformFamily = font.family();
    font.setFamilies({family, platformFamily});
    QApplication::setFont(font);
}

int AppBuilder::StartWithClassicDesktopLifetime(int& argc, char** argv)
{
    X11DisplayCheck::ThrowIfUnreachable();
    QApplication qtApp(argc, argv);
    if (_defaultFont)
        UseDefaultFont(_defaultFont->resourceFolder, _defaultFont->family);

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
