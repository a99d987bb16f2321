#pragma once
// Configures the UI toolkit before it starts: the application object's factory, the platform
// plugin, the default font and the log; then runs the classic desktop lifetime. Which platform
// and which font is the program's choice.
#include "toolkit/Application.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace Quorvane {

class AppBuilder {
public:
    using Factory = std::function<std::unique_ptr<Application>()>;

    static AppBuilder Configure(Factory factory);

    // Makes Qt load the named platform plugin ("xcb", "wayland" ...) unless the user chose one
    // (QT_QPA_PLATFORM); without it Qt picks the plugin itself.
    AppBuilder& PreferPlatform(const QByteArray& platform);
    // Once the application object exists, registers the font files in the resource folder whose
    // names begin with the family's name and makes that family the default, the platform's font
    // after it.
    AppBuilder& WithDefaultFont(const QString& resourceFolder, const QString& family);
    // Installs the log sink at once: the given level and above, one line each.
    AppBuilder& LogToTrace(QtMsgType level = QtWarningMsg);

    // Sets up the toolkit, makes the one application object, shows the lifetime's main window,
    // runs the message loop and returns the lifetime's exit code. Throws std::runtime_error,
    // naming the display, when the X display Qt would use cannot be opened.
    int StartWithClassicDesktopLifetime(int& argc, char** argv);

    // Looks up Qt's plugins and libraries first in the program's own directory.
    static void PreferProgramDirectory(const QString& directory);
    // What WithDefaultFont does, for an application object that already exists.
    static void UseDefaultFont(const QString& resourceFolder, const QString& family);

private:
    struct DefaultFont {
        QString resourceFolder;
        QString family;
    };

    explicit AppBuilder(Factory factory) : _factory(std::move(factory)) {}

    Factory _factory;
    std::optional<DefaultFont> _defaultFont;
};

} // namespace Quorvane
