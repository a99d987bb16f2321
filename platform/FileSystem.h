#pragma once
// Whole-file operations and the executable's own folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvane::Platform {

// The directory that holds the running executable. Throws std::system_error when it
// cannot be found.
std::filesystem::path ExecutableDirectory();

// True only for a regular file (a symbolic link counts when it leads to one). Never fails.
bool FileExists(const std::filesystem::path& path) noexcept;

// The file's bytes exactly as stored; decoding is the reader's business.
// Throws std::system_error on any I/O error.
std::string ReadAllBytes(const std::filesystem::path& path);

// Replaces the whole file with the given bytes. The bytes go to a temporary file in the same
// folder, which is then renamed over the target, so a failure never leaves a truncated file.
// Throws std::system_error on failure, leaving the old file as it was and no temporary file.
void WriteAllText(const std::filesystem::path& path, std::string_view text);

} // namespace Quorvane::Platform
