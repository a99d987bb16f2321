#include "app/App.h"

#include "app/MainWindow.h"
#include "app/TerminationSignalWatcher.h"

#include "toolkit/ImageFilesIconEngine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

namespace Quorvane {

void App::Initialize()
{
    SetRequestedThemeVariant(ThemeVariant::Default);
    AddStyle(std::make_unique<FusionTheme>());
    // Every size the embedded icon holds, so task bars and switchers can pick theirs, decoded
    // only while the window system takes them; set before any window is made, as windows take
    // the application's icon when they are created.
    QStringList iconFiles;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        iconFiles.append(file.filePath());
    QApplication::setWindowIcon(QIcon(new ImageFilesIconEngine(iconFiles)));
}

void App::OnFrameworkInitializationCompleted()
{
    auto* desktop = dynamic_cast<IClassicDesktopStyleApplicationLifetime*>(ApplicationLifetime());
    if (!desktop)
        return;
    desktop->SetMainWindow(std::make_unique<MainWindow>());
    // The session ending the program closes the window as the user would: its position is saved
    // and the program exits with 0.
    auto* terminationSignals = new TerminationSignalWatcher(this);
    connect(terminationSignals, &TerminationSignalWatcher::Terminated, this, [desktop] {
        if (QWidget* window = desktop->MainWindow())
            window->close();
        QCoreApplication::quit();
    });
}

} // namespace Quorvane
