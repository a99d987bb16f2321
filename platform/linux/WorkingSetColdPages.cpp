#include "platform/linux/WorkingSetColdPages.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Quorvane::Platform {
namespace {

// One page of our own tells whether the kernel knows the advice at all (EINVAL otherwise).
bool KernelSupportsColdAdvice() noexcept
{
#ifdef MADV_COLD
    long pageSize = ::sysconf(_SC_PAGESIZE);
    void* page = ::mmap(nullptr, static_cast<size_t>(pageSize), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return false;
    int result = ::madvise(page, static_cast<size_t>(pageSize), MADV_COLD);
    int error = errno;
    ::munmap(page, static_cast<size_t>(pageSize));
    errno = error;
    return result == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

// A line of /proc/self/maps: "start-end perms offset dev inode path".
bool ParsePrivateMapping(const char* line, std::uintptr_t& start, std::uintptr_t& end)
{
    char perms[5] = {};
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &start, &end, perms) != 3)
        return false;
    return perms[3] == 'p' && end > start;
}

} // namespace

bool MarkResidentPagesCold() noexcept
{
    if (!KernelSupportsColdAdvice())
        return false;
#ifdef MADV_COLD
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return false;
    // Mappings that take no advice (the vsyscall page, locked or special mappings) are left
    // as they are; the rest of the process is still trimmed.
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        if (ParsePrivateMapping(line, start, end))
            ::madvise(reinterpret_cast<void*>(start), end - start, MADV_COLD);
    }
    std::fclose(maps);
    errno = 0;
    return true;
#endif
}

} // namespace Quorvane::Platform
