// The toolkit's log keeps warnings and above, one line each, and drops the rest whatever the
// environment's logging rules enable.
#include "toolkit/TraceLogSink.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvane {
namespace {

// Defines testArea() for the category named "quorvane.test.area", the name the expected warning
// line must carry.
Q_LOGGING_CATEGORY(testArea, "quorvane.test.area")

TEST(TraceLogSink, WarningAndAboveOneLineEachFromEveryArea)
{
    std::vector<std::string> lines;
    TraceLogSink::Install(QtWarningMsg, [&](std::string_view line) { lines.emplace_back(line); });
    // Rules that enable debug and info everywhere show that the sink's own threshold, not Qt's
    // category filter, is what drops those messages.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));

    qCInfo(testArea) << "information is dropped";
    qCDebug(testArea) << "debug is dropped";
    qCWarning(testArea) << "first\nsecond";
    qCritical() << "an error";

    // Restored before any ASSERT, because a failing ASSERT returns at once and would leave the
    // sink and the rules in place for later tests.
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(lines.size(), 2u);
    // The embedded newline becomes a space and one newline ends the line: "first\nsecond" gives
    // "first second\n".
    EXPECT_EQ(lines[0], "[warning] quorvane.test.area: first second\n");
    // Only the "[error] " prefix and the text are checked, because qCritical() uses the default
    // category, whose name is not pinned here.
    EXPECT_EQ(lines[1].rfind("[error] ", 0), 0u);
    EXPECT_NE(lines[1].find("an error"), std::string::npos);
}

TEST(TraceLogSink, SeverityOrder)
{
    // In Qt's enum QtInfoMsg has the largest value, yet it must rank below warning, so Passes
    // cannot be a plain comparison of enum values.
    EXPECT_FALSE(TraceLogSink::Passes(QtInfoMsg, QtWarningMsg));
    EXPECT_FALSE(TraceLogSink::Passes(QtDebugMsg, QtWarningMsg));
    EXPECT_TRUE(TraceLogSink::Passes(QtWarningMsg, QtWarningMsg));
    EXPECT_TRUE(TraceLogSink::Passes(QtCriticalMsg, QtWarningMsg));
    EXPECT_TRUE(TraceLogSink::Passes(QtFatalMsg, QtWarningMsg));
}

} // namespace
} // namespace Quorvane
