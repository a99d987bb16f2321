#include "platform/windows/ComApartment.h"

#include <objbase.h>

namespace Quorvane::Platform {

bool EnterSingleThreadedApartment() noexcept
{
    // S_FALSE: already initialised as an apartment of this kind; the reference is kept for the
    // thread's lifetime, like the first one.
    return SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

} // namespace Quorvane::Platform
