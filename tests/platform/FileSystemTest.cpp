#if defined(__linux__) // these tests use Linux mounts and memory maps
#include "platform/FileSystem.h"

#include "tests/platform/FileSystemReadOnlyMount.h"
#include "tests/platform/FileSystemTestFolder.h"

#include <gtest/gtest.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using Quorvane::Testing::FileSystemReadOnlyMount;
using Quorvane::Testing::FileSystemTestFolder;
namespace Platform = Quorvane::Platform;

namespace {

// Builds the kinds of things that can stand at a path.
void Make(const FileSystemTestFolder& folder, const std::string& kind)
{
    const fs::path at = folder / "entry";
    if (kind == "file")
        folder.Write("entry", "old");
    else if (kind == "directory")
        fs::create_directory(at);
    else if (kind == "link to file") {
        folder.Write("target", "old");
        fs::create_symlink("target", at);
    } else if (kind == "dangling link")
        fs::create_symlink("missing", at);
    else if (kind == "link to directory") {
        fs::create_directory(folder / "target");
        fs::create_symlink("target", at);
    }
}

} // namespace

TEST(FileSystem, FileExistsOnlyForRegularFiles)
{
    const struct {
        const char* kind;
        bool exists;
    } cases[] = {{"file", true},           {"link to file", true},       {"nothing", false},
                 {"directory", false},     {"dangling link", false},     {"link to directory", false}};
    for (const auto& c : cases) {
        FileSystemTestFolder folder;
        Make(folder, c.kind);
        EXPECT_EQ(Platform::FileExists(folder / "entry"), c.exists) << c.kind;
    }
    EXPECT_FALSE(Platform::FileExists(""));
    EXPECT_FALSE(Platform::FileExists("/proc/self/exe/below-a-file"));
}

TEST(FileSystem, ReadsEveryByteBackUnchanged)
{
    FileSystemTestFolder folder;
    std::string bytes("\xEF\xBB\xBF{\r\n\0\xFF", 8);
    bytes += std::string(10000, 'x'); // longer than one read
    folder.Write("data", bytes);
    EXPECT_EQ(Platform::ReadAllBytes(folder / "data"), bytes);
    folder.Write("empty", "");
    EXPECT_EQ(Platform::ReadAllBytes(folder / "empty"), "");
}

TEST(FileSystem, ReadFailsOnMissingFileAndDirectory)
{
    FileSystemTestFolder folder;
    EXPECT_THROW(Platform::ReadAllBytes(folder / "missing"), std::system_error);
    EXPECT_THROW(Platform::ReadAllBytes(folder.Path()), std::system_error);
}

TEST(FileSystem, WriteCreatesOrReplacesTheWholeFileAndLeavesNothingElse)
{
    FileSystemTestFolder folder;
    Platform::WriteAllText(folder / "settings", "a much longer first text");
    Platform::WriteAllText(folder / "settings", "short");
    EXPECT_EQ(folder.Read("settings"), "short");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"settings"});
    EXPECT_EQ(fs::status(folder / "settings").permissions() & fs::perms::others_read,
              fs::perms::others_read);
}

TEST(FileSystem, WriteThroughALinkKeepsTheLink)
{
    FileSystemTestFolder folder;
    Make(folder, "link to file");
    Platform::WriteAllText(folder / "entry", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "entry"));
    EXPECT_EQ(folder.Read("target"), "new");
}

TEST(FileSystem, FailedWriteThrowsAndChangesNothing)
{
    const char* kinds[] = {"directory", "dangling link", "link to directory"};
    for (const char* kind : kinds) {
        FileSystemTestFolder folder;
        Make(folder, kind);
        const auto before = folder.Names();
        EXPECT_THROW(Platform::WriteAllText(folder / "entry", "new"), std::system_error) << kind;
        EXPECT_EQ(folder.Names(), before) << kind;
    }
    FileSystemTestFolder folder;
    folder.Write("file", "old");
    EXPECT_THROW(Platform::WriteAllText(folder / "file" / "below", "new"), std::system_error);
    EXPECT_THROW(Platform::WriteAllText(folder / "missing" / "below", "new"), std::system_error);
    EXPECT_EQ(folder.Read("file"), "old");
}

TEST(FileSystem, WriteIntoReadOnlyFolderKeepsTheOldFile)
{
    FileSystemTestFolder folder;
    folder.Write("settings", "old");
    FileSystemReadOnlyMount readOnly(folder.Path());
    if (!readOnly.Active() && ::geteuid() != 0)
        GTEST_SKIP() << "cannot make a read-only folder without root: " << readOnly.Problem();
    ASSERT_TRUE(readOnly.Active()) << "as root, cannot make a read-only folder: " << readOnly.Problem();
    EXPECT_THROW(Platform::WriteAllText(folder / "settings", "new"), std::system_error);
    EXPECT_EQ(folder.Read("settings"), "old");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"settings"});
}

TEST(FileSystem, ExecutableDirectoryHoldsTheRunningExecutable)
{
    const fs::path directory = Platform::ExecutableDirectory();
    ASSERT_TRUE(directory.is_absolute());
    bool found = false;
    for (const auto& entry : fs::directory_iterator(directory))
        found = found || (entry.is_regular_file() && fs::equivalent(entry.path(), "/proc/self/exe"));
    EXPECT_TRUE(found) << directory;
}
#endif
