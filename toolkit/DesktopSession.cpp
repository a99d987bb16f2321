/*
 * Answers from environment variables alone; no display connection is opened.
 */
#include "toolkit/DesktopSession.h"

#include <QLatin1String>
#include <QtGlobal>

namespace Quorvane::DesktopSession {

bool IsWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

bool HasX11Display()
{
    // Only whether DISPLAY is set is tested, not whether its server can be reached.
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace Quorvane::DesktopSession
