/*
 * Routes Qt's messages through one process-wide handler. Install stores the minimum level and the
 * optional writer in globals, then installs Handle. Handle drops messages below that level by way
 * of Passes, flattens each remaining one into a single line with FormatLine, and hands it to the
 * writer, or to the trace output when no writer was given.
 */
#include "toolkit/TraceLogSink.h"

#include "toolkit/TraceOutput.h"

#include <QString>

#include <string>

namespace Quorvane {
namespace {

QtMsgType g_minimumLevel = QtWarningMsg;
TraceLogSink::Writer g_writer;

// Qt's enum is not ordered by severity (QtInfoMsg comes last), so rank explicitly.
int Severity(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 4;
    }
    return 0;
}

const char* LevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "information";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "error";
    case QtFatalMsg: return "fatal";
    }
    return "log";
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Example: a QtInfoMsg under a QtWarningMsg minimum ranks 1 against 2, so it is dropped.
    if (!TraceLogSink::Passes(type, g_minimumLevel))
        return;
    const std::string line = TraceLogSink::FormatLine(type, context.category, message);
    if (g_writer)
        g_writer(line);
    else
        WriteTraceOutput(line);
}

} // namespace

bool TraceLogSink::Passes(QtMsgType type, QtMsgType minimumLevel)
{
    return Severity(type) >= Severity(minimumLevel);
}

std::string TraceLogSink::FormatLine(QtMsgType type, const char* category, const QString& message)
{
    QString text = message;
    // Carriage returns and newlines become spaces, so a message never spans lines: "a\nb" under
    // category "qt.qpa" at warning gives "[warning] qt.qpa: a b" and a newline.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::string line = "[";
    line += LevelName(type);
    line += "] ";
    if (category && *category) {
        line += category;
        line += ": ";
    }
    line += text.toStdString();
    line += '\n';
    return line;
}

void TraceLogSink::Install(QtMsgType minimumLevel, Writer writer)
{
    g_minimumLevel = minimumLevel;
    g_writer = std::move(writer);
    qInstallMessageHandler(Handle);
}

} // namespace Quorvane
