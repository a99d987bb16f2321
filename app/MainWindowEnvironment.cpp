#include "app/MainWindowEnvironment.h"

#include "platform/FileSystem.h"

namespace Quorvane {

MainWindowEnvironment MainWindowEnvironment::System()
{
    MainWindowEnvironment env;
    env.CreateService = [] { return std::make_unique<MonitorService>(); };
    env.GetMemoryUsage = [] { return MonitorService::GetMemoryUsage(); };
    env.GetNetworkInfo = [] { return MonitorService::GetNetworkInfo(); };
    env.NetworkChange = Platform::SystemNetworkChange();
    env.GetCurrentProcess = [] { return Platform::GetCurrentProcess(); };
    env.SetProcessWorkingSetSize = [](Platform::ProcessHandle process, std::size_t minimum, std::size_t maximum) {
        return Platform::SetProcessWorkingSetSize(process, minimum, maximum);
    };
    env.ReleaseHeap = [] { Platform::ReleaseHeap(); };
    env.SettingsPath = Platform::ExecutableDirectory() / "window_settings.json";
    return env;
}

} // namespace Quorvane
