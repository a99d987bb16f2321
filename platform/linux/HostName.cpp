#include "platform/HostName.h"

#include <unistd.h>

#include <climits>

#include "platform/linux/ErrnoError.h"

namespace Quorvane::Platform {

std::string GetHostName()
{
    // A name may be HOST_NAME_MAX characters long; the whole buffer holds it and its end.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name) != 0)
        ThrowErrno("gethostname");
    return name;
}

} // namespace Quorvane::Platform
