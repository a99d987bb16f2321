#pragma once
// Reading an open descriptor up to its end of file.
#include <cstddef>
#include <limits>
#include <string>

namespace Quorvane::Platform {

enum class ReadEnd {
    Complete, // end of file reached
    Failed,   // a read failed; errno says why
    TooLarge, // the next piece would take `bytes` past the limit; it is not appended
};

// Appends what the descriptor holds to `bytes`, retrying reads that a signal interrupted.
// The limit holds while reading, for files (those of /proc and /sys) that report no size.
ReadEnd ReadToEnd(int fd, std::string& bytes, std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace Quorvane::Platform
