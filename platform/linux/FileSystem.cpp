// Whole-file operations over POSIX calls.
#include "platform/FileSystem.h"

#include "platform/linux/ErrnoError.h"
#include "platform/linux/ReadToEnd.h"
#include "platform/linux/UniqueFd.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Quorvane::Platform {
namespace {

// What mkostemp replaces with random letters and digits.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// A fresh temporary may lose its name to another writer's clean-up before it is locked; each
// try takes a new random name.
constexpr int TemporaryAttempts = 8;

// A write that would go through a link or into something other than a file is never made.
[[noreturn]] void Refuse(const std::filesystem::path& path, const char* why)
{
    throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                            path.string() + " " + why + "; not written");
}

void WriteFully(int fd, std::string_view text, const std::filesystem::path& path)
{
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            ThrowErrno("cannot write", path);
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// The name's own entry, not what a link leads to: nothing when absent, refused when it is not a
// regular file.
std::optional<struct stat> ExistingRegularFile(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowErrno("cannot inspect", path);
    }
    if (S_ISLNK(info.st_mode))
        Refuse(path, "is a symbolic link");
    if (!S_ISREG(info.st_mode))
        Refuse(path, "is not a regular file");
    return info;
}

bool IsTemporaryName(std::string_view name, std::string_view target)
{
    if (name.size() != target.size() + TemporarySuffix.size() || !name.starts_with(target) ||
        name[target.size()] != '.')
        return false;
    for (char c : name.substr(target.size() + 1)) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric)
            return false;
    }
    return true;
}

// A writer holds a lock on its temporary from creation to rename, and the lock ends with the
// process: an unlocked temporary was left by a write that was killed.
void RemoveIfStale(int folder, const char* name)
{
    UniqueFd file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // The name must still be the file that was checked.
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlinkat(folder, name, 0);
}

// Best effort: a folder that cannot be listed or changed keeps what it holds.
void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const std::string target = path.filename().string();
    if (target.empty())
        return;
    DIR* folder = ::opendir(parent.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const bool maybeFile = entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN;
        if (maybeFile && IsTemporaryName(entry->d_name, target))
            RemoveIfStale(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}

// Drops a temporary of ours whose lock could not be taken; another writer's clean-up may have
// removed its name already.
void Discard(int fd, const std::string& name)
{
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlink(name.c_str());
}

// A new, locked temporary beside the target, its name in `name`; none, with errno set, when
// the folder refuses one.
UniqueFd CreateTemporary(const std::filesystem::path& path, std::string& name)
{
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        name = path.string();
        name += TemporarySuffix;
        UniqueFd file(::mkostemp(name.data(), O_CLOEXEC));
        if (file.Get() < 0)
            return file;
        struct stat info {};
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(file.Get(), &info) == 0 && info.st_nlink > 0)
            return file;
        Discard(file.Get(), name);
    }
    errno = EEXIST;
    return UniqueFd();
}

// For a folder the user may not add files to: the file itself may still be writable.
void WriteInPlace(const std::filesystem::path& path, std::string_view text)
{
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open", path);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowErrno("cannot inspect", path);
    if (!S_ISREG(info.st_mode))
        Refuse(path, "is not a regular file");
    WriteFully(file.Get(), text, path);
    if (::fsync(file.Get()) != 0)
        ThrowErrno("cannot flush", path);
    if (file.Close() != 0)
        ThrowErrno("cannot close", path);
}

// The temporary stays open, and so locked, until it has its final name.
void Replace(const std::filesystem::path& path, std::string_view text, mode_t mode, UniqueFd& file,
             const std::string& name)
{
    if (::fchmod(file.Get(), mode) != 0)
        ThrowErrno("cannot set the mode of", name);
    WriteFully(file.Get(), text, name);
    if (::fsync(file.Get()) != 0)
        ThrowErrno("cannot flush", name);
    if (::rename(name.c_str(), path.c_str()) != 0)
        ThrowErrno("cannot replace", path);
}

} // namespace

std::filesystem::path ExecutableDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

bool FileExists(const std::filesystem::path& path) noexcept
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadAllBytes(const std::filesystem::path& path)
{
    // Without O_NONBLOCK a FIFO or a device put in the file's place would hold the open forever.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open", path);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowErrno("cannot inspect", path);
    if (!S_ISREG(info.st_mode))
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                path.string() + " is not a regular file");
    const auto tooLarge = [&path] {
        return std::system_error(std::make_error_code(std::errc::file_too_large),
                                 path.string() + " is larger than " + std::to_string(ReadLimitBytes) + " bytes");
    };
    if (info.st_size > static_cast<off_t>(ReadLimitBytes))
        throw tooLarge();
    std::string bytes;
    const ReadEnd end = ReadToEnd(file.Get(), bytes, ReadLimitBytes);
    if (end == ReadEnd::Failed)
        ThrowErrno("cannot read", path);
    // Files of the kernel's own report no size: the bound holds while reading too.
    if (end == ReadEnd::TooLarge)
        throw tooLarge();
    return bytes;
}

void WriteAllText(const std::filesystem::path& path, std::string_view text)
{
    const std::optional<struct stat> existing = ExistingRegularFile(path);
    RemoveStaleTemporaries(path);
    std::string name;
    UniqueFd file = CreateTemporary(path, name);
    if (file.Get() < 0) {
        if ((errno == EACCES || errno == EPERM) && existing)
            return WriteInPlace(path, text);
        ThrowErrno("cannot create a temporary file for", path);
    }
    try {
        // mkstemp makes the file 0600; a new position file is as readable as any other.
        Replace(path, text, existing ? existing->st_mode & 0777 : 0644, file, name);
    } catch (...) {
        ::unlink(name.c_str());
        throw;
    }
    if (file.Close() != 0)
        ThrowErrno("cannot close", path);
}

} // namespace Quorvane::Platform
