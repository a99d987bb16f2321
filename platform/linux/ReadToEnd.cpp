/*
 * Reads a descriptor in 4096-byte pieces until end of file, a failed read or the limit.
 */
#include "platform/linux/ReadToEnd.h"

#include <cerrno>
#include <unistd.h>

namespace Quorvane::Platform {

ReadEnd ReadToEnd(int fd, std::string& bytes, std::size_t limit)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadEnd::Failed;
        if (got == 0)
            return ReadEnd::Complete;
        // Bytes already in the string count toward the limit, so a non-empty string leaves less
        // room.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return ReadEnd::TooLarge;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace Quorvane::Platform
