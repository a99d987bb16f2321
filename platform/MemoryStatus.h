#pragma once
// The memory-status call and its 64-byte record, with the layout of the Windows record.
#include <cstddef>
#include <cstdint>

namespace Quorvane::Platform {

struct MEMORYSTATUSEX {
    std::uint32_t dwLength;
    std::uint32_t dwMemoryLoad;
    std::uint64_t ullTotalPhys;
    std::uint64_t ullAvailPhys;
    std::uint64_t ullTotalPageFile;
    std::uint64_t ullAvailPageFile;
    std::uint64_t ullTotalVirtual;
    std::uint64_t ullAvailVirtual;
    std::uint64_t ullAvailExtendedVirtual;
};

static_assert(sizeof(MEMORYSTATUSEX) == 64);
static_assert(offsetof(MEMORYSTATUSEX, dwMemoryLoad) == 4);
static_assert(offsetof(MEMORYSTATUSEX, ullTotalPhys) == 8);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailPhys) == 16);
static_assert(offsetof(MEMORYSTATUSEX, ullTotalPageFile) == 24);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailPageFile) == 32);
static_assert(offsetof(MEMORYSTATUSEX, ullTotalVirtual) == 40);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailVirtual) == 48);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailExtendedVirtual) == 56);

// Fills the record with the machine's memory status. The caller sets dwLength to 64 first;
// returns 0 when dwLength is not 64 or the status cannot be read, nonzero on success.
int GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer);

} // namespace Quorvane::Platform
