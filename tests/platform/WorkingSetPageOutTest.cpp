#if defined(__linux__) // memory maps of this process
// The trim pages out: file-backed pages that only this process maps leave memory (they come
// back from the file when touched), where the kernel takes MADV_PAGEOUT.
#include "platform/WorkingSet.h"
#include "platform/linux/WorkingSetPageOut.h"
#include "tests/platform/SmapsField.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Platform = Quorvane::Platform;

namespace {

using Quorvane::Testing::MappingField;

constexpr std::size_t All = ~std::size_t{0};
constexpr long TmpfsMagic = 0x01021994;

TEST(WorkingSetPageOut, KernelTakesPageOutOrFallsBackToCold)
{
    // This machine's kernel (5.4 or later) takes MADV_PAGEOUT; older ones fall back to cold.
    const Platform::PageAdvice advice = Platform::SupportedPageAdvice();
    EXPECT_NE(advice, Platform::PageAdvice::None);
    EXPECT_EQ(advice, Platform::PageAdvice::PageOut) << "kernel without MADV_PAGEOUT?";
}

TEST(WorkingSetPageOut, TrimDropsFilePagesOnlyThisProcessMaps)
{
    if (Platform::SupportedPageAdvice() != Platform::PageAdvice::PageOut)
        GTEST_SKIP() << "the kernel has no MADV_PAGEOUT";
    // A file of the test's own on a disk (tmpfs pages could not leave without swap), written
    // and synced so its pages are clean.
    std::string path = "working-set-page-out-XXXXXX";
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0);
    ::unlink(path.c_str());
    struct statfs fs {};
    ASSERT_EQ(::fstatfs(fd, &fs), 0);
    if (static_cast<long>(fs.f_type) == TmpfsMagic) {
        ::close(fd);
        GTEST_SKIP() << "the working folder is on tmpfs";
    }
    const std::size_t size = 4 << 20;
    std::string bytes(size, 'q');
    ASSERT_EQ(::write(fd, bytes.data(), size), static_cast<ssize_t>(size));
    ASSERT_EQ(::fsync(fd), 0);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ASSERT_NE(map, MAP_FAILED);
    volatile long sum = 0;
    for (std::size_t i = 0; i < size; i += 4096)
        sum = sum + static_cast<const char*>(map)[i];
    ASSERT_EQ(MappingField(map, "Rss"), long(size / 1024));

    EXPECT_TRUE(Platform::SetProcessWorkingSetSize(Platform::GetCurrentProcess(), All, All));
    EXPECT_LT(MappingField(map, "Rss"), long(size / 1024 / 4)) << "the file's pages stayed resident";
    // They come back from the file, unchanged.
    EXPECT_EQ(std::memcmp(map, bytes.data(), size), 0);
    ::munmap(map, size);
    ::close(fd);
}

} // namespace
#endif
