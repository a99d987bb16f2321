// Windows ends a GUI program by closing its window (WM_CLOSE, WM_ENDSESSION): no signals to
// watch.
#include "platform/TerminationSignals.h"

namespace Quorvane::Platform {

int WatchTerminationSignals() noexcept
{
    return -1;
}

bool TakeTerminationSignals(int /*descriptor*/) noexcept
{
    return false;
}

} // namespace Quorvane::Platform
