// The application's theme follows AppsUseLightTheme in the registry, at start and while
// running. Each test keeps the value under a key of its own, so the user's setting and the
// other tests running at the same time are untouched.
#include "toolkit/Application.h"
#include "toolkit/windows/RegistryColorScheme.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace Quorvane {
namespace {

// Owns a registry key under HKCU named from the process id and a counter, e.g. Personalize-1234-1
// and then -1234-2. This keeps keys apart across processes and across tests in one process. The
// destructor deletes the key's whole tree.
class PrivateKey {
public:
    PrivateKey()
        : _path(L"Software\\Quorvane\\Tests\\Personalize-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++_made))
    {
    }
    // The result is ignored, so a key that SetLight never created is not an error.
    ~PrivateKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, _path.c_str()); }

    void SetLight(DWORD light) const
    {
        // RegSetKeyValueW creates the key if needed; a failed ASSERT here returns only from
        // SetLight, not from the test.
        ASSERT_EQ(
            ::RegSetKeyValueW(HKEY_CURRENT_USER, _path.c_str(), L"AppsUseLightTheme", REG_DWORD, &light, sizeof light),
            ERROR_SUCCESS);
    }
    [[nodiscard]] QString Path() const { return QString::fromStdWString(_path); }

private:
    // Counts the keys made in this process; incremented before use, so the first key ends in -1.
    static inline int _made = 0;
    std::wstring _path;
};

class AppOnKey : public Application {
public:
    explicit AppOnKey(QString key) : _key(std::move(key)) {}

protected:
    // Application calls this only the first time Default is requested. The scheme reads the
    // private key and is parented to this application.
    SystemColorScheme* MakeSystemColorScheme() override { return new RegistryColorScheme(_key, this); }

private:
    QString _key;
};

QColor WindowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

TEST(ThemeFollowsRegistry, ValueAtStartChoosesThePalette)
{
    struct Case {
        DWORD light;
        ThemeVariant expected;
        QColor window;
    };
    const Case cases[] = {
        {0, ThemeVariant::Dark, FusionTheme::DarkPalette().color(QPalette::Window)},
        {1, ThemeVariant::Light, FusionTheme::LightPalette().color(QPalette::Window)},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh key and application, both destroyed at the end of the iteration.
        PrivateKey key;
        key.SetLight(c.light);
        AppOnKey app(key.Path());
        app.AddStyle(std::make_unique<FusionTheme>());
        app.SetRequestedThemeVariant(ThemeVariant::Default);
        EXPECT_EQ(app.ActualThemeVariant(), c.expected) << "AppsUseLightTheme " << c.light;
        EXPECT_EQ(WindowColour(), c.window) << "AppsUseLightTheme " << c.light;
    }
}

TEST(ThemeFollowsRegistry, NoValueKeepsThePlatformPalette)
{
    // No value is ever written, so the scheme has no answer and ResolveActual falls back to
    // Default; no style is added.
    PrivateKey key;
    AppOnKey app(key.Path());
    app.SetRequestedThemeVariant(ThemeVariant::Default);
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Default);
}

// The registry sends no notice the toolkit hears: a switch shows at the next poll.
TEST(ThemeFollowsRegistry, SwitchWhileRunningFollowsWithinOnePoll)
{
    PrivateKey key;
    key.SetLight(0);
    AppOnKey app(key.Path());
    app.AddStyle(std::make_unique<FusionTheme>());
    app.SetRequestedThemeVariant(ThemeVariant::Default);
    ASSERT_EQ(app.ActualThemeVariant(), ThemeVariant::Dark);

    // Switches to light and then back to dark; a new spy per step lets count() == 1 prove exactly
    // one signal per switch.
    for (const DWORD light : {1u, 0u}) {
        QSignalSpy changed(&app, &Application::ActualThemeVariantChanged);
        key.SetLight(light);
        // The wait allows three poll intervals plus 5 seconds before failing.
        ASSERT_TRUE(changed.wait(3 * RegistryColorScheme::PollMilliseconds + 5000)) << "to " << light;
        const ThemeVariant expected = light ? ThemeVariant::Light : ThemeVariant::Dark;
        EXPECT_EQ(app.ActualThemeVariant(), expected);
        EXPECT_EQ(WindowColour(),
                  (light ? FusionTheme::LightPalette() : FusionTheme::DarkPalette()).color(QPalette::Window));
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(ThemeFollowsRegistry, ValuesMapToVariants)
{
    struct Case {
        QVariant value;
        std::optional<ThemeVariant> expected;
    };
    const Case cases[] = {
        {QVariant(0), ThemeVariant::Dark},
        {QVariant(1), ThemeVariant::Light},
        {QVariant(2), ThemeVariant::Light},
        {QVariant(QStringLiteral("0")), ThemeVariant::Dark},
        {QVariant(QStringLiteral("light")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistryColorScheme::FromAppsUseLightTheme(c.value), c.expected) << c.value.toString().toStdString();
}

} // namespace
} // namespace Quorvane
