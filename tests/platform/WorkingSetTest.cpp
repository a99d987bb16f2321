#if defined(__linux__) // these tests use Linux mounts and memory maps
#include "platform/WorkingSet.h"
#include "tests/platform/SmapsField.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace Platform = Quorvane::Platform;

namespace {

using Quorvane::Testing::MappingField;

constexpr std::size_t All = ~std::size_t{0};

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

} // namespace

// Paged out, anonymous memory has nowhere to go without swap: it stays, intact. (The file
// pages that do leave are shown in WorkingSetPageOutTest.)
TEST(WorkingSet, TrimKeepsAnonymousMemoryIntact)
{
    const std::size_t size = 4 << 20;
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, size);
    ASSERT_EQ(MappingField(block, "Referenced"), long(size / 1024));

    Platform::SetLastPlatformError(EBADF); // a stale error is not reported as the call's
    EXPECT_TRUE(Platform::SetProcessWorkingSetSize(Platform::GetCurrentProcess(), All, All));
    EXPECT_EQ(Platform::LastPlatformCallError(), 0);

    if (MappingField(block, "Swap") == 0) {
        EXPECT_EQ(MappingField(block, "Rss"), long(size / 1024)); // without swap, not lost
    }
    const std::vector<unsigned char> ones(size, 1);
    EXPECT_EQ(std::memcmp(block, ones.data(), size), 0);
    ::munmap(block, size);
}

TEST(WorkingSet, UnsupportedRequestsReturnFalseWithTheirError)
{
    const struct {
        Platform::ProcessHandle process;
        std::size_t minimum, maximum;
        int error;
    } cases[] = {
        {nullptr, All, All, EINVAL},
        {Platform::GetCurrentProcess(), 1 << 20, 4 << 20, ENOTSUP},
        {Platform::GetCurrentProcess(), All, 4 << 20, ENOTSUP},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Platform::SetProcessWorkingSetSize(c.process, c.minimum, c.maximum));
        EXPECT_EQ(Platform::LastPlatformCallError(), c.error);
    }
}

TEST(WorkingSet, ReleaseHeapGivesFreedMemoryBack)
{
    // Freed blocks pinned between survivors stay with the allocator until the release.
    std::vector<char*> blocks;
    const std::size_t blockSize = 60 << 10; // below the size the allocator maps on its own
    for (int i = 0; i < 400; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(blockSize)));
        std::memset(blocks.back(), 1, blockSize);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (i % 8 != 0)
            std::free(blocks[i]);
    const long before = ResidentKilobytes();
    Platform::ReleaseHeap();
    EXPECT_LT(ResidentKilobytes(), before - 15000);
    for (std::size_t i = 0; i < blocks.size(); i += 8)
        std::free(blocks[i]);
}
#endif
