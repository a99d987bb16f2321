/*
 * Closes the held descriptor at most once: it is reset to -1 even when close() fails.
 */
#include "platform/linux/UniqueFd.h"

#include <unistd.h>

namespace Quorvane::Platform {

int UniqueFd::Close() noexcept
{
    const int result = _fd >= 0 ? ::close(_fd) : 0;
    _fd = -1;
    return result;
}

} // namespace Quorvane::Platform
