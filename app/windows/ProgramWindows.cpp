// The program's start-up steps that are Windows' own.
#include "app/Program.h"
#include "platform/windows/ComApartment.h"

namespace Quorvane {

bool Program::PrefersXWayland()
{
    return false;
}

void Program::PrepareProcess()
{
    // The main thread is the UI thread, a single-threaded apartment, before any other code runs.
    Platform::EnterSingleThreadedApartment();
}

} // namespace Quorvane
