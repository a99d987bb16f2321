// The swallowed failures are said once per kind, each under its area's logging category, so the
// environment's logging rules can silence one area.
#include "app/FailureWarnings.h"

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvane {
namespace {

// A function-local static, so the plain function installed as message handler can reach the
// collected messages.
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

void Record(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Stored as "category | text"; a null category becomes an empty string so the lines still
    // compare.
    Seen().push_back(std::string(context.category ? context.category : "") + " | " + message.toStdString());
}

class FailureWarningsLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Seen().clear();
        // The earlier handler is kept so TearDown can put it back.
        _previous = qInstallMessageHandler(Record);
    }
    void TearDown() override
    {
        qInstallMessageHandler(_previous);
        // Clearing the filter rules keeps one test's silencing from reaching the next.
        QLoggingCategory::setFilterRules(QString());
    }

private:
    QtMessageHandler _previous = nullptr;
};

TEST_F(FailureWarningsLog, EachKindWritesUnderItsAreaOnceUntilItWorks)
{
    FailureWarnings warnings;
    warnings.Failed(FailureWarnings::Kind::Tick, "no counter");
    // The repeat is swallowed until Worked clears the Tick kind; the empty Snapshot detail is
    // written as "unknown error".
    warnings.Failed(FailureWarnings::Kind::Tick, "no counter");
    warnings.Failed(FailureWarnings::Kind::Snapshot, "");
    warnings.Failed(FailureWarnings::Kind::Save, "disk full");
    warnings.Worked(FailureWarnings::Kind::Tick);
    warnings.Failed(FailureWarnings::Kind::Tick, "again");
    const std::vector<std::string> expected{
        "quorvane.sampling | Quorvane: the load readings failed, the gauges keep their last values: no counter",
        "quorvane.network | Quorvane: the network snapshot failed, the network lines keep what they show: unknown "
        "error",
        "quorvane.window | Quorvane: the window position was not saved: disk full",
        "quorvane.sampling | Quorvane: the load readings failed, the gauges keep their last values: again",
    };
    EXPECT_EQ(Seen(), expected);
}

TEST_F(FailureWarningsLog, LoggingRulesSilenceOneArea)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.network.warning=false"));
    FailureWarnings warnings;
    warnings.Failed(FailureWarnings::Kind::Subscription, "no socket");
    warnings.Failed(FailureWarnings::Kind::Trim, "refused");
    // The Subscription failure, under quorvane.network, is dropped by the rule, so only the Trim
    // warning under quorvane.window remains.
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen().front(), "quorvane.window | Quorvane: the working set was not trimmed: refused");
}

} // namespace
} // namespace Quorvane
