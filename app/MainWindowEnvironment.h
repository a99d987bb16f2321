#pragma once
// What the main window takes from the system: its sampler, the network snapshot and change
// notifications, the working-set trim and the position file's path. The default is the real
// platform; tests hand in their own.
#include "platform/NetworkChange.h"
#include "sampling/MonitorService.h"
#include "sampling/NetworkInfo.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Quorvane {

struct MainWindowEnvironment {
    std::function<std::unique_ptr<MonitorService>()> CreateService;
    std::function<float()> GetMemoryUsage;
    std::function<NetworkInfo()> GetNetworkInfo;
    std::shared_ptr<Platform::INetworkChange> NetworkChange;
    // Trims the whole working set; true when the system did (throws where it has no such call).
    std::function<bool()> TrimWorkingSet;
    std::function<void()> ReleaseHeap;
    std::filesystem::path SettingsPath;

    // The machine itself; the position file beside the executable.
    static MainWindowEnvironment System();
};

} // namespace Quorvane
