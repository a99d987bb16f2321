// Whole-file operations with wide-character paths, in a folder of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"

namespace Quorvane::Platform {
namespace {

// Each test gets a fresh folder in the temp directory, named by process id, which is removed with
// everything in it afterwards. Entries counts the folder's direct children so that leftover
// temporary files show up.
class WindowsFileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / (L"quorvane-files-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
    std::filesystem::path folder;
};

TEST_F(WindowsFileSystem, ExecutableDirectoryHoldsThisTest)
{
    wchar_t self[MAX_PATH];
    // GetModuleFileNameW returns 0 on failure, so a positive length means self holds this
    // executable's path.
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::filesystem::path directory = ExecutableDirectory();
    EXPECT_TRUE(directory.is_absolute());
    // Only the file name is taken from the module path. The file can then exist only if
    // ExecutableDirectory is the folder holding this executable.
    EXPECT_TRUE(FileExists(directory / std::filesystem::path(self).filename()));
}

TEST_F(WindowsFileSystem, WriteReplacesTheWholeFileUnderANonAsciiName)
{
    const auto file = folder / L"window_settings-\u00fc.json";
    WriteAllText(file, "{\r\n  \"X\": 100,\r\n  \"Y\": 200\r\n}");
    // The second text is shorter, so a file still holding the tail of the first text would fail
    // the comparison.
    WriteAllText(file, "null");
    EXPECT_EQ(ReadAllBytes(file), "null");
    EXPECT_EQ(Entries(), 1u) << "no temporary file left behind";
}

TEST_F(WindowsFileSystem, ReadsAFileThatAnotherHandleHoldsOpenForWriting)
{
    const auto file = folder / L"open.json";
    WriteAllText(file, "\xEF\xBB\xBF{}");
    // The writer shares both read and write. ReadAllBytes can then only succeed if it opens the
    // file while allowing another writer, and it must return the raw bytes, byte-order mark
    // included.
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAllBytes(file), "\xEF\xBB\xBF{}");
    CloseHandle(writer);
}

TEST_F(WindowsFileSystem, ExistenceOnlyForRegularFiles)
{
    WriteAllText(folder / L"present", "");
    EXPECT_TRUE(FileExists(folder / L"present"));
    EXPECT_FALSE(FileExists(folder / L"absent"));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(L""));
}

TEST_F(WindowsFileSystem, FailuresThrowAndLeaveNothingBehind)
{
    EXPECT_THROW(ReadAllBytes(folder / L"absent"), std::system_error);
    EXPECT_THROW(ReadAllBytes(folder), std::system_error);
    // A missing parent folder is not created, so the write fails.
    EXPECT_THROW(WriteAllText(folder / L"missing" / L"file.json", "x"), std::system_error);
    // A folder in the way of the file: the old folder stays, no temporary file remains.
    std::filesystem::create_directory(folder / L"taken");
    EXPECT_THROW(WriteAllText(folder / L"taken", "x"), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / L"taken"));
    // The single entry is the folder "taken" itself.
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsFileSystem, ReadTakesRegularFilesUpToOneMebibyte)
{
    const auto file = folder / L"large.json";
    // A file of exactly ReadLimitBytes reads back, and one byte more throws, so the limit is
    // inclusive.
    const std::string largest(ReadLimitBytes, '7');
    WriteAllText(file, largest);
    EXPECT_EQ(ReadAllBytes(file), largest);
    WriteAllText(file, largest + "7");
    EXPECT_THROW(ReadAllBytes(file), std::system_error);
    EXPECT_THROW(ReadAllBytes(L"NUL"), std::system_error) << "a device";
}

TEST_F(WindowsFileSystem, WriteRefusesAFolderSayingSo)
{
    std::filesystem::create_directory(folder / L"taken");
    try {
        WriteAllText(folder / L"taken", "x");
        // This line is reached only when no exception was thrown. Otherwise the catch checks that
        // the message gives the reason.
        ADD_FAILURE() << "a folder was written";
    } catch (const std::system_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("is not a regular file; not written"), std::string::npos)
            << failure.what();
    }
}

} // namespace
} // namespace Quorvane::Platform
