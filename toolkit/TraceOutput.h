#pragma once
// The process's debug trace output: stderr on Linux, the debugger output channel on Windows.
#include <string_view>

namespace Quorvane {

// Writes one finished line (its newline included) at once.
void WriteTraceOutput(std::string_view line);

} // namespace Quorvane
