// Start-up pieces in process: the layout lookup by locator, the application object making the
// one main window, and the real window on this machine's real platform.
#include "app/App.h"
#include "app/LayoutRegistry.h"
#include "app/MainWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

namespace Quorvane {
namespace {

TEST(LayoutRegistry, MatchesTheTwoLocatorsIgnoringCaseOnly)
{
    struct Case {
        std::optional<QString> locator;
        const char* expected;
    };
    // Matching ignores case but not the rest of the text: a trailing slash, another extension, an
    // empty string and no locator at all each give no root.
    const Case cases[] = {
        {QStringLiteral("AVARES://QUORVANE/APP.AXAML"), "Quorvane::App"},
        {QStringLiteral("avares://quorvane/mainwindow.axaml"), "Quorvane::MainWindow"},
        {QStringLiteral("avares://Quorvane/App.axaml/"), nullptr},
        {QStringLiteral("avares://Quorvane/MainWindow.axaml/"), nullptr},
        {QStringLiteral("avares://Quorvane/MainWindow.xaml"), nullptr},
        {QString(), nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        // Each root is owned here and freed at the end of its own iteration.
        const std::unique_ptr<QObject> root = LayoutRegistry::TryLoad(c.locator);
        const QString shown = c.locator.value_or(QStringLiteral("<none>"));
        if (!c.expected) {
            EXPECT_EQ(root, nullptr) << shown.toStdString();
            continue;
        }
        ASSERT_NE(root, nullptr) << shown.toStdString();
        EXPECT_STREQ(root->metaObject()->className(), c.expected);
    }
}

TEST(App, MakesTheOneMainWindowOnlyForTheDesktopLifetime)
{
    App app;
    // The second call only makes a window once a desktop lifetime has been set.
    app.OnFrameworkInitializationCompleted(); // no lifetime: nothing happens

    ClassicDesktopLifetime lifetime;
    app.SetApplicationLifetime(&lifetime);
    app.OnFrameworkInitializationCompleted();
    ASSERT_NE(lifetime.MainWindow(), nullptr);
    EXPECT_NE(dynamic_cast<MainWindow*>(lifetime.MainWindow()), nullptr);
    EXPECT_EQ(lifetime.MainWindow()->windowTitle(), QStringLiteral("Quorvane"));
}

// The machine's IPv4 addresses on interfaces that are up, running and not loopback.
std::vector<QString> LiveIpv4Addresses()
{
    std::vector<QString> found;
    ifaddrs* list = nullptr;
    // If the list cannot be read, nothing is returned, and the address loop in the test checks
    // nothing.
    if (getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Some entries carry no address, so they are skipped before the family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        // Each address is added on its own, so an interface with two IPv4 addresses adds both.
        if ((entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING))
            continue;
        // INET_ADDRSTRLEN holds the longest dotted IPv4 text plus its terminator.
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        found.push_back(QString::fromLatin1(text));
    }
    // The whole list from getifaddrs is released once, after every entry has been copied into
    // QString values.
    freeifaddrs(list);
    return found;
}

TEST(RealMainWindow, ShowsThisMachinesHostNameAndAddresses)
{
    // The default window over the real platform; every label's text is gathered and then searched
    // for exact matches.
    MainWindow window;
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();

    char host[256] = {};
    // Leaving the last byte of the zeroed buffer unwritten keeps the name terminated even when it
    // is cut short.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_TRUE(texts.contains(QString::fromLocal8Bit(host))) << texts.join(QLatin1Char('|')).toStdString();
    for (const QString& address : LiveIpv4Addresses())
        EXPECT_TRUE(texts.contains(address)) << address.toStdString();
    // The version label and the "Quorvane:" label must each match these texts exactly.
    EXPECT_TRUE(texts.contains(QStringLiteral("v26.5.3.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Quorvane:")));
}

} // namespace
} // namespace Quorvane
