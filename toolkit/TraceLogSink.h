#pragma once
// The toolkit's own log: messages at the chosen level and above, one line each, to the debug
// trace output (stderr here, the debugger output on Windows). Lower levels are dropped whatever
// the logging rules of the environment enable.
#include <QtGlobal>

#include <functional>
#include <string_view>

namespace Quorvane {

class TraceLogSink {
public:
    using Writer = std::function<void(std::string_view line)>;

    // Installs the sink as Qt's message handler, at once.
    static void Install(QtMsgType minimumLevel, Writer writer = {});

    // The line written for one message; exposed for tests.
    static std::string FormatLine(QtMsgType type, const char* category, const QString& message);
    static bool Passes(QtMsgType type, QtMsgType minimumLevel);
};

} // namespace Quorvane
