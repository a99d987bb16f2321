/*
 * Fills each member of the environment with the real platform's sampler, network calls, trim, heap
 * release and settings path.
 */
#include "app/MainWindowEnvironment.h"

#include "platform/FileSystem.h"
#include "platform/WorkingSet.h"

#include <cstddef>
#include <limits>

namespace Quorvane {

MainWindowEnvironment MainWindowEnvironment::System()
{
    MainWindowEnvironment env;
    // Each call makes a new sampler, which the window then owns.
    env.CreateService = [] { return std::make_unique<MonitorService>(); };
    env.GetMemoryUsage = [] { return MonitorService::GetMemoryUsage(); };
    env.GetNetworkInfo = [] { return MonitorService::GetNetworkInfo(); };
    env.NetworkChange = Platform::SystemNetworkChange();
    env.TrimWorkingSet = [] {
        // Both sizes at (SIZE_T)-1: drop as many of the process's pages as possible.
        constexpr std::size_t AllPages = std::numeric_limits<std::size_t>::max();
        return Platform::SetProcessWorkingSetSize(Platform::GetCurrentProcess(), AllPages, AllPages);
    };
    env.ReleaseHeap = [] { Platform::ReleaseHeap(); };
    // The position file sits in the executable's folder under the name window_settings.json.
    env.SettingsPath = Platform::ExecutableDirectory() / "window_settings.json";
    return env;
}

} // namespace Quorvane
