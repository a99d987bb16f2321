#pragma once
// The network notifications on Linux: one route-netlink socket read by a thread of its own,
// running from the first subscription until the last is removed. The notifications are those
// of the network namespace of the thread that created the object. A socket that fails is
// opened again after a pause, for as long as the thread runs.
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/NetworkChange.h"
#include "platform/NetworkChangeHandlers.h"
#include "platform/linux/NetworkChangeTracker.h"
#include "platform/linux/RtNetlinkSocket.h"
#include "platform/linux/UniqueFd.h"

namespace Quorvane::Platform {

class LinuxNetworkChange : public INetworkChange {
public:
    LinuxNetworkChange(); // throws std::system_error when the namespace or a wake-up cannot be opened
    ~LinuxNetworkChange() override;
    LinuxNetworkChange(const LinuxNetworkChange&) = delete;
    LinuxNetworkChange& operator=(const LinuxNetworkChange&) = delete;

    // The first subscription starts the thread and returns once it listens; a thread that
    // cannot listen throws here and the subscription is not made.
    Token AddNetworkAddressChanged(Handler handler) override;
    void RemoveNetworkAddressChanged(Token token) override;
    Token AddNetworkAvailabilityChanged(Handler handler) override;
    void RemoveNetworkAvailabilityChanged(Token token) override;

private:
    Token Add(NetworkEvent event, Handler handler);
    void Remove(NetworkEvent event, Token token);
    void EnsureRunning(std::unique_lock<std::mutex>& lock);
    void StopIfUnused(std::unique_lock<std::mutex>& lock);
    void Run(std::promise<void>& listening);
    std::unique_ptr<RtNetlinkSocket> Listen(NetworkChangeTracker& tracker, bool resync);
    bool Follow(RtNetlinkSocket& socket, NetworkChangeTracker& tracker);
    bool WaitOrStop(std::chrono::milliseconds delay);
    bool StopRequested();

    NetworkChangeHandlers _handlers;
    UniqueFd _namespaceFd; // the network namespace to listen in
    UniqueFd _wakeFd;      // eventfd that wakes the thread to look at _stopRequested
    std::mutex _lifecycle;
    std::condition_variable _stopped;
    std::thread _thread;
    bool _running = false;
    bool _stopRequested = false;
};

} // namespace Quorvane::Platform
