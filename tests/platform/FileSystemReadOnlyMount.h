#pragma once
// Makes a folder read-only even for root: a read-only bind mount over it, in a mount namespace
// of this thread's own so nothing outside the test sees it.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace Quorvane::Testing {

class FileSystemReadOnlyMount {
public:
    explicit FileSystemReadOnlyMount(const std::filesystem::path& folder) : _folder(folder)
    {
        if (!PrivateMountNamespace())
            return;
        const char* path = _folder.c_str();
        if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0) {
            Fail("bind mount");
            return;
        }
        _mounted = true;
        if (::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            Fail("read-only remount");
            return;
        }
        _readOnly = true;
    }
    ~FileSystemReadOnlyMount()
    {
        if (_mounted)
            ::umount2(_folder.c_str(), MNT_DETACH);
    }
    FileSystemReadOnlyMount(const FileSystemReadOnlyMount&) = delete;
    FileSystemReadOnlyMount& operator=(const FileSystemReadOnlyMount&) = delete;

    bool Active() const { return _readOnly; }
    // Why the folder could not be made read-only, for the skip message.
    const std::string& Problem() const { return _problem; }

private:
    bool PrivateMountNamespace()
    {
        static int error = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return errno;
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
        }();
        if (error != 0)
            _problem = std::string("no private mount namespace (needs root): ") + std::strerror(error);
        return error == 0;
    }

    void Fail(const char* step) { _problem = std::string(step) + ": " + std::strerror(errno); }

    std::filesystem::path _folder;
    std::string _problem;
    bool _mounted = false;
    bool _readOnly = false;
};

} // namespace Quorvane::Testing
