/*
 * Writes each trace line to stderr, flushed at once.
 */
#include "toolkit/TraceOutput.h"

#include <cstdio>

namespace Quorvane {

void WriteTraceOutput(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace Quorvane
