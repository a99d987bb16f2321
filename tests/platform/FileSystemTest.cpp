/*
 * Exercises the Linux file helpers FileExists, ReadAllBytes, WriteAllText and ExecutableDirectory
 * against real entries in fresh temporary folders: regular files, links, FIFOs, device nodes,
 * read-only mounts and files owned by another user. Small helpers build entries, compare lstat
 * results before and after, time out reads that block, and fork children that run as another user,
 * die in mid-write, or write at the same time. The tests expect a write to go through a temporary
 * named after the file plus a dot and six characters. Cases that need root skip or narrow
 * themselves without it.
 */
#if defined(__linux__) // these tests use Linux mounts and memory maps
#include "platform/FileSystem.h"

#include "tests/platform/FileSystemReadOnlyMount.h"
#include "tests/platform/FileSystemTestFolder.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Quorvane::Testing::FileSystemReadOnlyMount;
using Quorvane::Testing::FileSystemTestFolder;
namespace Platform = Quorvane::Platform;

namespace {

// Builds the kinds of things that can stand at a path.
void Make(const FileSystemTestFolder& folder, const std::string& kind)
{
    // Every kind is built at "entry"; links use the relative name "target", which resolves inside
    // the same folder, and "nothing" builds nothing, so the path is absent.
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

// Links are followed, so a link to a regular file counts; directories and dangling links do not.
TEST(FileSystem, FileExistsOnlyForRegularFiles)
{
    const struct {
        const char* kind;
        bool exists;
    } cases[] = {{"file", true},       {"link to file", true},   {"nothing", false},
                 {"directory", false}, {"dangling link", false}, {"link to directory", false}};
    for (const auto& c : cases) {
        FileSystemTestFolder folder;
        Make(folder, c.kind);
        EXPECT_EQ(Platform::FileExists(folder / "entry"), c.exists) << c.kind;
    }
    // Both must give false rather than throw: an empty path, and a path that goes through a
    // regular file as if it were a folder.
    EXPECT_FALSE(Platform::FileExists(""));
    EXPECT_FALSE(Platform::FileExists("/proc/self/exe/below-a-file"));
}

TEST(FileSystem, ReadsEveryByteBackUnchanged)
{
    FileSystemTestFolder folder;
    // The explicit length of 8 keeps the embedded NUL; building from the bare char pointer would
    // stop at it.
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
    // Writing a long text and then a short one shows the old file is wholly replaced: no tail of
    // the longer text may survive. Names then shows that no temporary is left.
    Platform::WriteAllText(folder / "settings", "a much longer first text");
    Platform::WriteAllText(folder / "settings", "short");
    EXPECT_EQ(folder.Read("settings"), "short");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"settings"});
    EXPECT_EQ(fs::status(folder / "settings").permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(FileSystem, WriteRefusesALinkAndKeepsIt)
{
    FileSystemTestFolder folder;
    Make(folder, "link to file");
    // A link is refused even when its target is a regular file; the link and its target both stay
    // as they were.
    EXPECT_THROW(Platform::WriteAllText(folder / "entry", "new"), std::system_error);
    EXPECT_TRUE(fs::is_symlink(folder / "entry"));
    EXPECT_EQ(folder.Read("target"), "old");
}

TEST(FileSystem, FailedWriteThrowsAndChangesNothing)
{
    // Each kind gets a fresh folder, so comparing Names before and after shows that a failed write
    // leaves no temporary behind.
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
    // The parent path is a regular file in the first call and a missing folder in the second.
    EXPECT_THROW(Platform::WriteAllText(folder / "file" / "below", "new"), std::system_error);
    EXPECT_THROW(Platform::WriteAllText(folder / "missing" / "below", "new"), std::system_error);
    EXPECT_EQ(folder.Read("file"), "old");
}

TEST(FileSystem, WriteIntoReadOnlyFolderKeepsTheOldFile)
{
    FileSystemTestFolder folder;
    folder.Write("settings", "old");
    FileSystemReadOnlyMount readOnly(folder.Path());
    // Without root the mount namespace cannot be made, so the test is skipped; as root a failure
    // to mount fails the test.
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
    // equivalent compares device and inode, so this matches the running binary whatever its name;
    // once found is true, the short circuit stops further comparisons.
    for (const auto& entry : fs::directory_iterator(directory))
        found = found || (entry.is_regular_file() && fs::equivalent(entry.path(), "/proc/self/exe"));
    EXPECT_TRUE(found) << directory;
}
namespace {

// lstat describes a link itself rather than its target; if it fails, the expectation reports it
// and a zeroed struct is returned.
struct stat EntryOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The same directory entry, untouched: inode, type, mode, links, owner, size, device number.
void ExpectUnchanged(const struct stat& before, const fs::path& path)
{
    const struct stat now = EntryOf(path);
    EXPECT_EQ(now.st_ino, before.st_ino) << path;
    EXPECT_EQ(now.st_mode, before.st_mode) << path;
    EXPECT_EQ(now.st_nlink, before.st_nlink) << path;
    EXPECT_EQ(now.st_uid, before.st_uid) << path;
    EXPECT_EQ(now.st_size, before.st_size) << path;
    EXPECT_EQ(now.st_rdev, before.st_rdev) << path;
}

// A node like /dev/null; only root may make one, so false for another user.
bool MakeNullDevice(const fs::path& at)
{
    if (::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        return true;
    // Failing is acceptable only for a user other than root; if root fails, the test fails.
    EXPECT_NE(::geteuid(), 0u) << "root cannot make a device node: " << std::strerror(errno);
    return false;
}

// Returns the exception text so callers can look for the path and reason in it, or "written" when
// nothing was thrown.
std::string WriteFailure(const fs::path& path)
{
    try {
        Platform::WriteAllText(path, "new");
    } catch (const std::system_error& failure) {
        return failure.what();
    }
    return "written";
}

// The read runs on a thread of its own; one still waiting after ten seconds is a failure, and
// `release` then lets it end.
std::string ReadOutcome(const fs::path& path, const std::function<void()>& release)
{
    auto read = std::async(std::launch::async, [path]() -> std::string {
        try {
            return "read " + std::to_string(Platform::ReadAllBytes(path).size()) + " bytes";
        } catch (const std::system_error&) {
            return "refused";
        }
    });
    // A timeout means the read blocked, as opening a FIFO that has no writer does. Calling release
    // unblocks it; otherwise the future from std::async would block in its destructor and hang the
    // test.
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        release();
        read.wait();
        return "waited";
    }
    return read.get();
}

// Runs `body` in a child process and gives its wait status; the child's exit code is what
// `body` returns.
int InChild(const std::function<int()>& body)
{
    // The child leaves by _exit, which skips atexit handlers and stdio flushing, so it does not
    // run test framework teardown twice. Only the low 8 bits of body's value reach the parent.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    // Stays -1 when fork failed, so the caller's status checks fail.
    int status = -1;
    EXPECT_GT(child, 0);
    if (child > 0)
        ::waitpid(child, &status, 0);
    return status;
}

int AsNobody(const std::function<int()>& body)
{
    return InChild([&body] {
        // The order matters: once setresuid drops root, setgroups and setresgid are no longer
        // permitted. Exit code 2 marks a failed switch, apart from the 0 and 1 that the bodies
        // return.
        const gid_t none[1] = {65534};
        if (::setgroups(1, none) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            return 2;
        return body();
    });
}

std::set<std::string> TemporariesOf(const FileSystemTestFolder& folder, const std::string& name)
{
    std::set<std::string> found;
    for (const std::string& entry : folder.Names())
        if (entry.size() == name.size() + 7 && entry.starts_with(name + "."))
            found.insert(entry);
    return found;
}

} // namespace

// Nothing outside the folder is written and no special file is replaced.
TEST(FileSystem, WriteLeavesLinksAndSpecialFilesAsTheyAre)
{
    FileSystemTestFolder elsewhere;
    elsewhere.Write("target", "somebody's data");
    // The second hard link gives the target a link count of 2, so its inode, mode and link count
    // together would show any replacement or unlinking.
    ASSERT_EQ(::chmod((elsewhere / "target").c_str(), 0600), 0);
    fs::create_hard_link(elsewhere / "target", elsewhere / "second-name");
    const struct stat target = EntryOf(elsewhere / "target");
    // A device node of the test's own: a faulty write must not reach the system's.
    const bool haveDevice = MakeNullDevice(elsewhere / "device");
    // Without a device this copy of target only fills the variable; it is compared only when
    // haveDevice is true.
    const struct stat deviceTarget = haveDevice ? EntryOf(elsewhere / "device") : target;

    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"link to a file elsewhere", [&](const fs::path& at) { fs::create_symlink(elsewhere / "target", at); },
         "is a symbolic link; not written"},
        {"link to a device",
         [&](const fs::path& at) {
             // Without root nothing is created, and the loop skips the case.
             if (haveDevice)
                 fs::create_symlink(elsewhere / "device", at);
         },
         "is a symbolic link; not written"},
        {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         "is not a regular file; not written"},
        {"device node", [](const fs::path& at) { MakeNullDevice(at); }, "is not a regular file; not written"},
    };
    for (const auto& c : cases) {
        FileSystemTestFolder folder;
        c.make(folder / "entry");
        if (!fs::exists(fs::symlink_status(folder / "entry")))
            continue; // device nodes need root
        const auto names = folder.Names();
        const struct stat entry = EntryOf(folder / "entry");
        const std::string failure = WriteFailure(folder / "entry");
        // The message must hold the full path followed at once by the reason.
        EXPECT_NE(failure.find((folder / "entry").string() + " " + c.why), std::string::npos)
            << c.kind << ": " << failure;
        // The same inode and mode show the entry was neither written through nor replaced by a
        // rename.
        ExpectUnchanged(entry, folder / "entry");
        EXPECT_EQ(folder.Names(), names) << c.kind;
    }
    ExpectUnchanged(target, elsewhere / "target");
    EXPECT_EQ(elsewhere.Read("target"), "somebody's data");
    if (haveDevice)
        ExpectUnchanged(deviceTarget, elsewhere / "device");
}

TEST(FileSystem, ReadNeverWaitsAndTakesOnlyRegularFiles)
{
    FileSystemTestFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    fs::create_symlink(folder / "fifo", folder / "link to fifo");
    const bool haveDevice = MakeNullDevice(folder / "device");
    if (haveDevice)
        fs::create_symlink(folder / "device", folder / "link to device");
    // A writer that opens and closes lets a waiting reader see the end of the FIFO.
    const auto releaseFifo = [&folder] {
        // Opening a FIFO for writing without blocking succeeds only while a reader has it open, so
        // this does nothing when no read is waiting.
        const int writer = ::open((folder / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    };
    // The device node itself is not read; only a link to it is. "refused" means the read neither
    // blocked ("waited") nor returned bytes.
    for (const char* name : {"fifo", "link to fifo", "link to device"}) {
        if (!fs::exists(fs::symlink_status(folder / name)))
            continue; // device nodes need root
        EXPECT_EQ(ReadOutcome(folder / name, releaseFifo), "refused") << name;
    }
}

TEST(FileSystem, ReadTakesFilesUpToOneMebibyte)
{
    static_assert(Platform::ReadLimitBytes == std::size_t{1024} * 1024);
    FileSystemTestFolder folder;
    const std::string largest(std::size_t{1024} * 1024, '7');
    folder.Write("largest", largest);
    EXPECT_EQ(Platform::ReadAllBytes(folder / "largest"), largest);
    // truncate makes sparse files of 1048577 bytes and 64 MiB (67108864 bytes) without writing
    // data; both report sizes over the limit and must throw.
    for (const off_t size : {off_t(1024 * 1024 + 1), off_t(64) << 20}) {
        folder.Write("sparse", "");
        ASSERT_EQ(::truncate((folder / "sparse").c_str(), size), 0);
        EXPECT_THROW(Platform::ReadAllBytes(folder / "sparse"), std::system_error) << size;
    }
    // The kernel's own files report a size of 0 whatever they hold.
    std::ifstream symbols("/proc/kallsyms", std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(symbols), std::istreambuf_iterator<char>()};
    // Checked only when the file's contents really exceed the limit, which shows the limit applies
    // to the bytes read and not only to the reported size.
    if (held.size() > Platform::ReadLimitBytes) {
        EXPECT_THROW(Platform::ReadAllBytes("/proc/kallsyms"), std::system_error);
    }
}

TEST(FileSystem, ReplacedFileKeepsItsPermissionBits)
{
    // 0444 is included: the file is read-only, but the folder is writable, so replacing it is
    // still expected to succeed with the same bits.
    for (const mode_t mode : {0600, 0640, 0664, 0444, 0755}) {
        FileSystemTestFolder folder;
        folder.Write("settings", "old");
        ASSERT_EQ(::chmod((folder / "settings").c_str(), mode), 0);
        Platform::WriteAllText(folder / "settings", "new");
        EXPECT_EQ(EntryOf(folder / "settings").st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(folder.Read("settings"), "new");
    }
    FileSystemTestFolder folder;
    // Under umask 0077 an ordinary create would give 0600; expecting 0644 shows a new file's mode
    // does not follow the umask. The old mask is restored right after.
    const mode_t mask = ::umask(0077);
    Platform::WriteAllText(folder / "settings", "new");
    ::umask(mask);
    EXPECT_EQ(EntryOf(folder / "settings").st_mode & 07777, 0644u) << "a new file";
}

// The folder is root's; the user may write the file but add nothing beside it.
TEST(FileSystem, WriteInPlaceWhereTheFolderDeniesANewFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    FileSystemTestFolder folder;
    // The folder stays root's with 0755, so the child cannot create a temporary in it. "shared" is
    // 0666 and writable by the child; "private" is 0644 and is not.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    folder.Write("shared", "a longer old text");
    folder.Write("private", "old");
    ASSERT_EQ(::chmod((folder / "shared").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((folder / "private").c_str(), 0644), 0);
    const struct stat shared = EntryOf(folder / "shared");
    const auto writes = [&folder](const char* name) {
        return AsNobody([&folder, name] {
            try {
                Platform::WriteAllText(folder / name, "new");
                return 0;
            } catch (const std::system_error&) {
                return 1;
            }
        });
    };

    const int sharedStatus = writes("shared");
    // Exit code 2 from AsNobody means the user switch failed, so the rest of the test would mean
    // nothing.
    ASSERT_TRUE(WIFEXITED(sharedStatus) && WEXITSTATUS(sharedStatus) != 2) << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(sharedStatus), 0) << "writing a writable file in place";
    EXPECT_EQ(folder.Read("shared"), "new");
    const struct stat now = EntryOf(folder / "shared");
    // The same inode and root as owner show the file was written in place, not replaced by a new
    // one.
    EXPECT_EQ(now.st_ino, shared.st_ino);
    EXPECT_EQ(now.st_mode, shared.st_mode);
    EXPECT_EQ(now.st_uid, 0u);

    const int privateStatus = writes("private");
    EXPECT_TRUE(WIFEXITED(privateStatus) && WEXITSTATUS(privateStatus) == 1) << "a file of root's 0644";
    EXPECT_EQ(folder.Read("private"), "old");
    // A file that does not exist cannot be written in place or created, so Names stays the same.
    const int missingStatus = writes("missing");
    EXPECT_TRUE(WIFEXITED(missingStatus) && WEXITSTATUS(missingStatus) == 1) << "no file to write in place";
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"private", "shared"}));
}

// Only names the writer makes for this file, only regular files that no writer holds, only
// in the file's own folder.
TEST(FileSystem, WriteRemovesItsOwnStaleTemporariesOnly)
{
    FileSystemTestFolder folder;
    FileSystemTestFolder other;
    // Removed: six letters or digits after "settings.json.". Kept: five or seven characters, a '-'
    // or a '.' among the six, no dot after the name, other base names. The last four kept names
    // look valid but become a directory, a link, a FIFO and a locked file.
    const std::set<std::string> stale = {"settings.json.AbC123", "settings.json.zzzzzz", "settings.json.000000"};
    const std::set<std::string> kept = {"settings.json.AbC12",   "settings.json.AbC1234", "settings.json.AbC-23",
                                        "settings.json.AbC12.",  "settings.jsonXAbC123",  "other.json.AbC123",
                                        "xsettings.json.AbC123", "settings.json.Dir123",  "settings.json.Lnk123",
                                        "settings.json.Fif012",  "settings.json.Held12"};
    for (const std::string& name : stale)
        folder.Write(name, "left by a killed write");
    for (const std::string& name : kept)
        folder.Write(name, "kept");
    fs::remove(folder / "settings.json.Dir123");
    fs::create_directory(folder / "settings.json.Dir123");
    fs::remove(folder / "settings.json.Lnk123");
    other.Write("elsewhere", "kept");
    fs::create_symlink(other / "elsewhere", folder / "settings.json.Lnk123");
    fs::remove(folder / "settings.json.Fif012");
    ASSERT_EQ(::mkfifo((folder / "settings.json.Fif012").c_str(), 0644), 0);
    // The same stale-looking name in another folder must survive; clean-up looks only in the
    // written file's folder.
    other.Write("settings.json.AbC123", "another folder's");
    // A write in progress holds its temporary locked.
    const int held = ::open((folder / "settings.json.Held12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The write runs while the lock is held; closing the descriptor afterwards releases it.
    Platform::WriteAllText(folder / "settings.json", "new");
    ::close(held);

    std::set<std::string> expected = kept;
    expected.insert("settings.json");
    EXPECT_EQ(folder.Names(), expected);
    EXPECT_EQ(folder.Read("settings.json"), "new");
    EXPECT_EQ(other.Read("elsewhere"), "kept");
    EXPECT_EQ(other.Read("settings.json.AbC123"), "another folder's");
}

// A write killed before its rename leaves its temporary; the next write removes it.
TEST(FileSystem, TemporaryOfAKilledWriteIsRemovedByTheNext)
{
    FileSystemTestFolder folder;
    folder.Write("settings.json", "old");
    // Past the file size limit the kernel ends the process with SIGXFSZ in the middle of the write.
    const int status = InChild([&folder] {
        const rlimit noCore{0, 0};
        // An 8-byte file size limit makes the 4096-byte write raise SIGXFSZ, which ends the child
        // before any rename. The core limit of 0 stops it from leaving a core file.
        const rlimit tiny{8, 8};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        Platform::WriteAllText(folder / "settings.json", std::string(4096, 'x'));
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    // Exactly one temporary remains, and the original file still holds its old text.
    ASSERT_EQ(TemporariesOf(folder, "settings.json").size(), 1u) << "the killed write left no temporary";
    EXPECT_EQ(folder.Read("settings.json"), "old");

    Platform::WriteAllText(folder / "settings.json", "new");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"settings.json"});
    EXPECT_EQ(folder.Read("settings.json"), "new");
}

// Each writer's clean-up spares the temporaries the others are still writing.
TEST(FileSystem, ConcurrentWritersAllSucceed)
{
    FileSystemTestFolder folder;
    // Four forked processes each write the same file 40 times; each exit code is that child's
    // failure count.
    constexpr int Writers = 4;
    constexpr int Writes = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < Writes; ++i) {
                try {
                    Platform::WriteAllText(folder / "settings.json", "writer " + std::to_string(w));
                } catch (const std::system_error&) {
                    ++failures;
                }
            }
            ::_exit(failures > 100 ? 100 : failures);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes of one writer";
    }
    EXPECT_EQ(folder.Names(), std::set<std::string>{"settings.json"});
    // Only one name remains, and its contents begin with "writer ", so every temporary was renamed
    // or removed.
    EXPECT_EQ(folder.Read("settings.json").substr(0, 7), "writer ");
}
#endif
