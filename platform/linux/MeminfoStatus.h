#pragma once
// The memory-status record filled from a meminfo file: total physical memory is MemTotal,
// available physical memory is MemAvailable (what can be had without swapping).
#include "platform/MemoryStatus.h"

#include <string>

namespace Quorvane::Platform {

// As GlobalMemoryStatusEx, reading the given file: 0 when dwLength is not 64, the file cannot
// be read or either line is missing.
int FillMemoryStatusFromMeminfo(const std::string& meminfoPath, MEMORYSTATUSEX* lpBuffer);

} // namespace Quorvane::Platform
