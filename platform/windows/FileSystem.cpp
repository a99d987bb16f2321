// Whole-file operations over the wide-character file API.
#include "platform/FileSystem.h"

#include <windows.h>

#include <atomic>
#include <system_error>

namespace Quorvane::Platform {
namespace {

// Must be called straight after the failing call, before anything else can change GetLastError;
// the message joins the action and the path, as in "cannot open C:\data.txt".
[[noreturn]] void ThrowLastError(const char* what, const std::filesystem::path& path)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                            std::string(what) + " " + path.string());
}

// Closes the handle on every way out.
class FileHandle {
public:
    // Takes ownership; INVALID_HANDLE_VALUE, which a failed CreateFileW returns, means there is
    // nothing to close.
    explicit FileHandle(HANDLE handle) : _handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return _handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return _handle; }
    // True when there was nothing to close; the handle is then marked invalid, so the destructor
    // never closes it twice and callers can check the close result while the destructor ignores
    // it.
    bool Close()
    {
        const bool closed = !Valid() || ::CloseHandle(_handle);
        _handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE _handle;
};

void WriteFully(HANDLE file, std::string_view text, const std::filesystem::path& path)
{
    while (!text.empty()) {
        // WriteFile takes a DWORD count, so each call writes at most 1 GiB; 3 GiB goes in three
        // calls, and a short write only advances text by what was written.
        const DWORD chunk = text.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(text.size());
        DWORD written = 0;
        if (!::WriteFile(file, text.data(), chunk, &written, nullptr))
            ThrowLastError("cannot write", path);
        text.remove_prefix(written);
    }
}

// A name beside the target that no other writer uses at the same moment.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path, unsigned attempt)
{
    // The counter is shared by all threads, so two writers in one process never get the same name;
    // for data.json in process 4120 the name looks like data.json.4120-7-0.tmp.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L"-" +
                 std::to_wstring(attempt) + L".tmp";
    return temporary;
}

[[noreturn]] void TooLarge(const std::filesystem::path& path)
{
    throw std::system_error(ERROR_FILE_TOO_LARGE, std::system_category(),
                            path.string() + " is larger than " + std::to_string(ReadLimitBytes) + " bytes");
}

// A write that would go through a link or into something other than a file is never made.
[[noreturn]] void Refuse(const std::filesystem::path& path, const char* why)
{
    throw std::system_error(ERROR_ACCESS_DENIED, std::system_category(), path.string() + " " + why + "; not written");
}

// True when a regular file stands at the name, false when nothing does; refuses links, junctions
// and folders, and throws when the name cannot be looked at.
bool CheckReplaceable(const std::filesystem::path& path)
{
    // Only ERROR_FILE_NOT_FOUND counts as no file; a missing folder or any other error throws.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return false;
        ThrowLastError("cannot inspect", path);
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        Refuse(path, "is a symbolic link");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        Refuse(path, "is not a regular file");
    return true;
}

// For a folder the user may not add files to: the file itself may still be writable.
void WriteInPlace(const std::filesystem::path& path, std::string_view text)
{
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target, and
    // TRUNCATE_EXISTING empties the file as soon as the open succeeds, before any new text is
    // written.
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.Valid())
        ThrowLastError("cannot open", path);
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        Refuse(path, "is not a regular file");
    WriteFully(file.Get(), text, path);
    if (!::FlushFileBuffers(file.Get()))
        ThrowLastError("cannot flush", path);
    if (!file.Close())
        ThrowLastError("cannot close", path);
}

} // namespace

std::filesystem::path ExecutableDirectory()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // The returned length equals the buffer size when the name was cut off; a buffer of 260
        // filled to 260 is doubled to 520 and tried again.
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "GetModuleFileNameW");
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2); // truncated: try again with room for a long path
    }
}

bool FileExists(const std::filesystem::path& path) noexcept
{
    // Opening for attributes only follows links and takes no part in sharing checks.
    FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The open can fail where the attributes can still be read; in that case links and folders
    // count as no file, while through a handle a link to a file counts as one.
    if (!file.Valid()) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(file.Get(), &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadAllBytes(const std::filesystem::path& path)
{
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        ThrowLastError("cannot open", path);
    // A pipe or a device in the file's place could wait for ever or never end.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw std::system_error(ERROR_INVALID_FUNCTION, std::system_category(),
                                path.string() + " is not a regular file");
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size))
        ThrowLastError("cannot inspect", path);
    // A file over the limit is refused before any byte is read; the check in the loop catches
    // growth after this point.
    if (static_cast<unsigned long long>(size.QuadPart) > ReadLimitBytes)
        TooLarge(path);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr))
            ThrowLastError("cannot read", path);
        // A successful read of zero bytes is the end of the file.
        if (got == 0)
            return bytes;
        if (bytes.size() + got > ReadLimitBytes)
            TooLarge(path); // the file grew while being read
        bytes.append(buffer, got);
    }
}

void WriteAllText(const std::filesystem::path& path, std::string_view text)
{
    // Whether a file already stands there decides whether the in-place fallback is allowed.
    const bool existing = CheckReplaceable(path);
    std::filesystem::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and a fresh name is tried;
    // attempts 0 to 16 make 17 tries before giving up.
    for (unsigned attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryBeside(path, attempt);
        created =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE)
            break;
        const DWORD error = ::GetLastError();
        // The folder refused a new file, but the existing file may still be writable.
        if (error == ERROR_ACCESS_DENIED && existing)
            return WriteInPlace(path, text);
        if (error != ERROR_FILE_EXISTS || attempt >= 16)
            ThrowLastError("cannot create a temporary file for", path);
    }
    FileHandle file(created);
    try {
        WriteFully(file.Get(), text, temporary);
        if (!::FlushFileBuffers(file.Get()))
            ThrowLastError("cannot flush", temporary);
        if (!file.Close())
            ThrowLastError("cannot close", temporary);
        // The temporary file is complete and closed before it replaces the target, so the target
        // holds the old or the new text; MOVEFILE_WRITE_THROUGH returns only after the move
        // reaches the disk.
        if (!::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ThrowLastError("cannot replace", path);
    } catch (...) {
        // The handle was opened without sharing, so it is closed before the temporary file is
        // deleted.
        file.Close();
        ::DeleteFileW(temporary.c_str());
        throw;
    }
}

} // namespace Quorvane::Platform
