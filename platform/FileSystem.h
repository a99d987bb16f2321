#pragma once
// Whole-file operations and the executable's own folder.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvane::Platform {

// The largest file ReadAllBytes takes: far above any file the program reads, far below what
// would cost noticeable time or memory.
inline constexpr std::size_t ReadLimitBytes = std::size_t{1024} * 1024;

// The directory that holds the running executable. Throws std::system_error when it
// cannot be found.
std::filesystem::path ExecutableDirectory();

// True only for a regular file (a symbolic link counts when it leads to one). Never fails.
bool FileExists(const std::filesystem::path& path) noexcept;

// The file's bytes exactly as stored; decoding is the reader's business. Symbolic links are
// followed. The open never waits, and what was opened must be a regular file of at most
// ReadLimitBytes. Throws std::system_error on anything else and on any I/O error.
std::string ReadAllBytes(const std::filesystem::path& path);

// Replaces the whole file with the given bytes. The name must be absent or a regular file: a
// symbolic link or any other kind of file is left as it is and the write throws, saying so.
// The bytes go to a temporary file in the same folder, with the old file's permission bits,
// which is then renamed over the name, so a failure never leaves a truncated file. Where the
// folder denies a new file, an existing file is written in place instead (a failure part-way
// through that may leave it truncated). Temporary files of earlier writes to the same name that
// ended before their rename are removed.
// Throws std::system_error on failure; a failed replace leaves the old file as it was, and no
// temporary file is left behind.
void WriteAllText(const std::filesystem::path& path, std::string_view text);

} // namespace Quorvane::Platform
