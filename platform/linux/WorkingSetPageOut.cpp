#include "platform/linux/WorkingSetPageOut.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Quorvane::Platform {
namespace {

#ifndef MADV_COLD
constexpr int MADV_COLD = 20;
#endif
#ifndef MADV_PAGEOUT
constexpr int MADV_PAGEOUT = 21;
#endif

// errno of the advice on one page of our own: 0 when taken.
int TryAdvice(int advice) noexcept
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    void* page =
        ::mmap(nullptr, static_cast<size_t>(pageSize), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return errno;
    const int error = ::madvise(page, static_cast<size_t>(pageSize), advice) == 0 ? 0 : errno;
    ::munmap(page, static_cast<size_t>(pageSize));
    return error;
}

PageAdvice ProbeAdvice() noexcept
{
    const int pageOut = TryAdvice(MADV_PAGEOUT);
    if (pageOut == 0)
        return PageAdvice::PageOut;
    // Only a kernel that does not know the advice falls back; any other refusal stands.
    if (pageOut == EINVAL && TryAdvice(MADV_COLD) == 0)
        return PageAdvice::Cold;
    return PageAdvice::None;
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

PageAdvice SupportedPageAdvice() noexcept
{
    static const PageAdvice advice = ProbeAdvice();
    if (advice == PageAdvice::None)
        errno = EINVAL;
    return advice;
}

bool PageOutResidentPages() noexcept
{
    const PageAdvice supported = SupportedPageAdvice();
    if (supported == PageAdvice::None)
        return false;
    const int advice = supported == PageAdvice::PageOut ? MADV_PAGEOUT : MADV_COLD;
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
            // NOLINTNEXTLINE(performance-no-int-to-ptr): addresses read from /proc/self/maps
            ::madvise(reinterpret_cast<void*>(start), end - start, advice);
    }
    std::fclose(maps);
    errno = 0;
    return true;
}

} // namespace Quorvane::Platform
