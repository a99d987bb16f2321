// The log sink's lines reach the debugger output channel. OutputDebugString raises a debug-print
// exception that a debugger would take; a vectored handler sees it first, in this process.
#include "toolkit/TraceLogSink.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace Quorvane {
namespace {

#ifndef DBG_PRINTEXCEPTION_WIDE_C
#define DBG_PRINTEXCEPTION_WIDE_C 0x4001000A
#endif

std::vector<std::wstring> g_seen;

// The wide form carries the text as given; the narrow form is what the system passes on to
// older debuggers. Both are kept, the wide one when there is one.
LONG CALLBACK CaptureDebugPrint(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C && record.NumberParameters >= 2) {
        const auto* text = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
        g_seen.emplace_back(text, record.ExceptionInformation[0] - 1);
    } else if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
        const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        const std::string narrow(text, record.ExceptionInformation[0] - 1);
        g_seen.emplace_back(narrow.begin(), narrow.end());
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

Q_LOGGING_CATEGORY(traceArea, "quorvane.test.trace")

TEST(TraceOutput, WarningsGoToTheDebuggerOutputOneLineEach)
{
    g_seen.clear();
    void* handler = ::AddVectoredExceptionHandler(1, CaptureDebugPrint);
    ASSERT_NE(handler, nullptr);
    TraceLogSink::Install(QtWarningMsg);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));

    qCDebug(traceArea) << "debug is dropped";
    qCWarning(traceArea).noquote() << "first\nsecond";

    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
    ::RemoveVectoredExceptionHandler(handler);
    // A wide print may be followed by the system's own narrow copy of the same line.
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.front(), L"[warning] quorvane.test.trace: first second\n");
    for (const auto& line : g_seen)
        EXPECT_EQ(line.find(L"debug is dropped"), std::wstring::npos);
}

} // namespace
} // namespace Quorvane
