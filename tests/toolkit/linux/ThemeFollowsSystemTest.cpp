// The application's theme follows the system's light or dark mode, read from a stand-in desktop
// portal on a private message bus, at start and live.
#include "toolkit/Application.h"
#include "toolkit/linux/PortalColorScheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

// Answers Read("org.freedesktop.appearance", "color-scheme") like the desktop portal.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Value that Read returns; in the mapping test 1 gives Dark, 2 gives Light and 0 gives no
    // preference.
    uint scheme = 0;

public slots:
    // Exported as a bus method through ExportAllSlots. For the appearance color-scheme key, the
    // reply is a variant holding another variant with the uint. Any other namespace or key gets an
    // empty variant.
    QDBusVariant Read(const QString& nameSpace, const QString& key)
    {
        if (nameSpace == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QVariant());
    }
};

class PrivateBus {
public:
    // Runs a session daemon in the foreground that prints its address on stdout, and reads that
    // address as the first line. If the executable is missing or nothing arrives within 5 s,
    // address stays empty and the tests skip.
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        _daemon.start(daemon,
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!_daemon.waitForReadyRead(5000))
            return;
        address = QString::fromUtf8(_daemon.readLine()).trimmed();
    }
    // Qt's connectToBus returns an existing connection with the same name, so both named
    // connections are dropped first. Otherwise the next test would get a connection to this dead
    // daemon.
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        _daemon.kill();
        _daemon.waitForFinished(2000);
    }
    QString address;

private:
    QProcess _daemon;
};

// Supplies the application's scheme source as a PortalColorScheme on the given connection,
// parented to the application.
class AppOnBus : public Application {
public:
    explicit AppOnBus(QDBusConnection bus) : _bus(std::move(bus)) {}

protected:
    SystemColorScheme* MakeSystemColorScheme() override { return new PortalColorScheme(_bus, this); }

private:
    QDBusConnection _bus;
};

// Emits SettingChanged on the portal path with namespace, key and the wrapped value. This is the
// live update that the running application reacts to.
void SendSchemeChanged(QDBusConnection& bus, uint scheme)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                   QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
           << QVariant::fromValue(QDBusVariant(scheme));
    bus.send(signal);
}

TEST(ThemeFollowsSystem, DarkAtStartThenLightLive)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not available to run a private bus";
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("portal"));
    ASSERT_TRUE(portalBus.isConnected());
    // The portal serves calls on a thread of its own: the reader blocks the main thread.
    QThread portalThread;
    portalThread.start();
    StandInPortal portal;
    // Set before export, so the startup read yields 1 and therefore Dark.
    portal.scheme = 1;
    portal.moveToThread(&portalThread);
    // Declared after portal, so it is destroyed first: the thread has stopped before the portal
    // object it hosts goes away, including on an early ASSERT return.
    const auto stopThread = qScopeGuard([&] {
        portalThread.quit();
        portalThread.wait();
    });
    ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                         QDBusConnection::ExportAllSlots));
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("client"));

    // Built after the portal is registered and exported, so its startup read finds the service.
    AppOnBus app(clientBus);
    app.AddStyle(std::make_unique<FusionTheme>());
    app.SetRequestedThemeVariant(ThemeVariant::Default);
    // Requesting Default means following the system; scheme 1 gives Dark, and the window colour
    // must equal the dark Fusion palette.
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), FusionTheme::DarkPalette().color(QPalette::Window));

    // Attached before the signal is sent so the change cannot be missed; wait() turns the event
    // loop for up to 3 s.
    QSignalSpy changed(&app, &Application::ActualThemeVariantChanged);
    SendSchemeChanged(portalBus, 2);
    ASSERT_TRUE(changed.wait(3000));
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), FusionTheme::LightPalette().color(QPalette::Window));
}

TEST(ThemeFollowsSystem, NoPortalKeepsThePlatformPalette)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not available to run a private bus";
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("client"));
    AppOnBus app(clientBus);
    app.SetRequestedThemeVariant(ThemeVariant::Default);
    // With nothing owning the portal name the read fails, so the actual variant stays Default and
    // the platform palette stays in use.
    EXPECT_EQ(app.ActualThemeVariant(), ThemeVariant::Default);
}

TEST(ThemeFollowsSystem, PortalValuesMapToVariants)
{
    struct Case {
        QVariant value;
        std::optional<ThemeVariant> expected;
    };
    // Plain uints 1 and 2 map, 0 gives no preference, a doubly wrapped variant is unwrapped, and a
    // string or an empty variant gives nullopt.
    const Case cases[] = {
        {QVariant(1u), ThemeVariant::Dark},
        {QVariant(2u), ThemeVariant::Light},
        {QVariant(0u), std::nullopt},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), ThemeVariant::Dark},
        {QVariant(QStringLiteral("dark")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortalColorScheme::FromPortalValue(c.value), c.expected) << c.value.typeName();
}

} // namespace
} // namespace Quorvane

#include "ThemeFollowsSystemTest.moc"
