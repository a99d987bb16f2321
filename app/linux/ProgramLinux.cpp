// The program's start-up steps that are Linux's own.
#include "app/Program.h"
#include "toolkit/DesktopSession.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Quorvane {

bool Program::PrefersXWayland()
{
    return DesktopSession::IsWayland() && DesktopSession::HasX11Display();
}

void Program::PrepareProcess()
{
#ifdef __GLIBC__
    // The helper threads (display events, the message bus, network notices) allocate little;
    // one heap for all of them keeps each from holding a malloc arena of its own.
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace Quorvane
