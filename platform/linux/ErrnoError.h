#pragma once
// A failed system call's errno, thrown as std::system_error.
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace Quorvane::Platform {

// The message reads "<what>: <the system's text for errno>".
[[noreturn]] inline void ThrowErrno(const char* what)
{
    const int error = errno;
    throw std::system_error(error, std::generic_category(), what);
}

// The message reads "<what> <path>: <the system's text for errno>".
[[noreturn]] inline void ThrowErrno(const char* what, const std::filesystem::path& path)
{
    const int error = errno;
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + path.string());
}

} // namespace Quorvane::Platform
