// The user's own app-mode setting, changed with the system's reg.exe as a user or a settings
// page would, chooses the application's palette at start and while the program runs. It is the
// real value of this user: the test runs alone and puts the value back as it found it.
#include "toolkit/Application.h"
#include "toolkit/windows/RegistryColorScheme.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

const QString PersonalizeKey =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");

// reg.exe's exit code; 0 is success.
int Reg(const QStringList& arguments)
{
    QProcess reg;
    reg.start(QStringLiteral("reg.exe"), arguments);
    if (!reg.waitForFinished(60000))
        return -1;
    return reg.exitStatus() == QProcess::NormalExit ? reg.exitCode() : -1;
}

int SetAppsUseLightTheme(int light)
{
    return Reg({QStringLiteral("add"), PersonalizeKey, QStringLiteral("/v"), QStringLiteral("AppsUseLightTheme"),
                QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(light),
                QStringLiteral("/f")});
}

QVariant ReadAppsUseLightTheme()
{
    const QSettings key(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return key.value(QStringLiteral("AppsUseLightTheme"));
}

QColor WindowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

TEST(AppModeRegistry, RegAddChoosesThePaletteAtStartAndWhileRunning)
{
    const QVariant original = ReadAppsUseLightTheme();
    const auto restore = qScopeGuard([&] {
        if (original.isValid())
            SetAppsUseLightTheme(original.toInt());
        else
            Reg({QStringLiteral("delete"), PersonalizeKey, QStringLiteral("/v"), QStringLiteral("AppsUseLightTheme"),
                 QStringLiteral("/f")});
    });
    ASSERT_EQ(SetAppsUseLightTheme(1), 0) << "reg add failed";

    Application app;
    app.AddStyle(std::make_unique<FusionTheme>());
    app.SetRequestedThemeVariant(ThemeVariant::Default);
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Light);
    EXPECT_EQ(WindowColour(), FusionTheme::LightPalette().color(QPalette::Window));

    QSignalSpy changed(&app, &Application::ActualThemeVariantChanged);
    ASSERT_EQ(SetAppsUseLightTheme(0), 0) << "reg add failed";
    ASSERT_TRUE(changed.wait(3 * RegistryColorScheme::PollMilliseconds + 5000)) << "dark mode was not followed";
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Dark);
    EXPECT_EQ(WindowColour(), FusionTheme::DarkPalette().color(QPalette::Window));
}

} // namespace
} // namespace Quorvane
