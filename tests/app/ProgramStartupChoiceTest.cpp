// The program's choices for the toolkit: X11 on a Wayland session that offers an X display, and
// the embedded Inter faces as the default font with the platform's font after them.
#include "app/Program.h"

#include "toolkit/AppBuilder.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace Quorvane {
namespace {

// Sets the session's variables for one case (nullptr unsets one) and puts the test's own back.
class SessionVariables {
public:
    static constexpr std::array<const char*, 3> Names = {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};

    explicit SessionVariables(const std::array<const char*, 3>& values)
    {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (qEnvironmentVariableIsSet(Names[i]))
                _saved[i] = qgetenv(Names[i]);
            if (values[i])
                qputenv(Names[i], values[i]);
            else
                qunsetenv(Names[i]);
        }
    }
    ~SessionVariables()
    {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (_saved[i])
                qputenv(Names[i], *_saved[i]);
            else
                qunsetenv(Names[i]);
        }
    }
    SessionVariables(const SessionVariables&) = delete;
    SessionVariables& operator=(const SessionVariables&) = delete;

private:
    std::array<std::optional<QByteArray>, 3> _saved;
};

TEST(ProgramStartupChoice, XWaylandOnlyOnAWaylandSessionWithAnXDisplay)
{
    struct Case {
        std::array<const char*, 3> session;
        bool expected;
    };
    const Case cases[] = {
        {{"wayland-0", nullptr, ":0"}, true},
        {{nullptr, "wayland", ":0"}, true},
        {{"wayland-0", "wayland", ":1"}, true},
        {{"wayland-0", "wayland", nullptr}, false}, // no XWayland: Qt's own pick
        {{"wayland-0", "wayland", ""}, false},
        {{nullptr, "x11", ":0"}, false},
        {{"", "tty", ":0"}, false},
        {{nullptr, nullptr, ":0"}, false},
    };
    for (const auto& c : cases) {
        const SessionVariables session(c.session);
        std::string shown;
        for (const char* value : c.session)
            shown += std::string(value ? value : "<unset>") + " ";
#ifdef _WIN32
        EXPECT_FALSE(Program::PrefersXWayland()) << shown; // Windows has no Wayland session
#else
        EXPECT_EQ(Program::PrefersXWayland(), c.expected) << shown;
#endif
    }
}

TEST(ProgramStartupChoice, InterIsTheDefaultFontWithThePlatformFontAfterIt)
{
    const QString platformFamily = QApplication::font().family();
    ASSERT_NE(platformFamily, QStringLiteral("Inter"));
    AppBuilder::UseDefaultFont(QStringLiteral(":/fonts"), QStringLiteral("Inter"));

    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    EXPECT_EQ(QApplication::font().families(), QStringList({QStringLiteral("Inter"), platformFamily}));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
}

} // namespace
} // namespace Quorvane
