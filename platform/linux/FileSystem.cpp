// Whole-file operations over POSIX calls.
#include "platform/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Quorvane::Platform {
namespace {

[[noreturn]] void ThrowErrno(const char* what, const std::filesystem::path& path)
{
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Close()
    {
        int result = _fd >= 0 ? ::close(_fd) : 0;
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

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

// A symbolic link is kept: the file it leads to is the one replaced. A dangling link fails.
std::filesystem::path ReplacementTarget(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
        throw std::system_error(error, "cannot follow " + path.string());
    return target;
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
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open", path);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno("cannot read", path); // a directory ends here too (EISDIR)
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

void WriteAllText(const std::filesystem::path& requested, std::string_view text)
{
    const std::filesystem::path path = ReplacementTarget(requested);
    std::filesystem::path temporary = path;
    temporary += ".XXXXXX";
    std::string name = temporary.string();
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot create a temporary file for", path);
    try {
        // mkstemp makes the file 0600; a position file is as readable as any other.
        if (::fchmod(file.Get(), 0644) != 0)
            ThrowErrno("cannot set the mode of", name);
        WriteFully(file.Get(), text, name);
        if (::fsync(file.Get()) != 0)
            ThrowErrno("cannot flush", name);
        if (file.Close() != 0)
            ThrowErrno("cannot close", name);
        if (::rename(name.c_str(), path.c_str()) != 0)
            ThrowErrno("cannot replace", path);
    } catch (...) {
        ::unlink(name.c_str());
        throw;
    }
}

} // namespace Quorvane::Platform
