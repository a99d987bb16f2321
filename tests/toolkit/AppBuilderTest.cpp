// The builder's platform choice gives way to the user's.
#include "toolkit/AppBuilder.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

// Sets QT_QPA_PLATFORM for one case (unset for nullptr) and puts the test's own value back.
class PlatformVariable {
public:
    explicit PlatformVariable(const char* value) : _saved(qgetenv("QT_QPA_PLATFORM"))
    {
        if (value)
            qputenv("QT_QPA_PLATFORM", value);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }
    ~PlatformVariable() { qputenv("QT_QPA_PLATFORM", _saved); }
    PlatformVariable(const PlatformVariable&) = delete;
    PlatformVariable& operator=(const PlatformVariable&) = delete;

private:
    QByteArray _saved;
};

TEST(AppBuilder, PreferredPlatformOnlyWhereTheUserChoseNone)
{
    struct Case {
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "xcb"},
        {"", "xcb"},
        {"wayland", "wayland"},
        {"offscreen", "offscreen"},
    };
    for (const auto& c : cases) {
        const PlatformVariable user(c.user);
        AppBuilder::Configure(nullptr).PreferPlatform("xcb");
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected)) << (c.user ? c.user : "<unset>");
    }
}

} // namespace
} // namespace Quorvane
