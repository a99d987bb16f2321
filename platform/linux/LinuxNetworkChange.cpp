#include "platform/linux/LinuxNetworkChange.h"

#include <fcntl.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/linux/NetworkChangeTracker.h"
#include "platform/linux/RtNetlinkSocket.h"

namespace Quorvane::Platform {
namespace {

constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

NetlinkPicture TakePicture()
{
    RtNetlinkSocket dumper;
    return NetlinkPicture{dumper.Dump(RTM_GETLINK, AF_UNSPEC), dumper.Dump(RTM_GETADDR, AF_INET)};
}

bool SameNamespace(int a, int b)
{
    struct stat first{}, second{};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// Moves the calling thread into the namespace unless it is there already (entering one's own
// namespace would still need privileges).
void EnterNamespace(int namespaceFd)
{
    const int current = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (current < 0)
        ThrowErrno("open network namespace");
    const bool same = SameNamespace(current, namespaceFd);
    ::close(current);
    if (!same && ::setns(namespaceFd, CLONE_NEWNET) != 0)
        ThrowErrno("setns");
}

void Raise(NetworkChangeHandlers& handlers, const NetworkChangeEvents& events)
{
    for (int i = 0; i < events.AddressChanges; ++i)
        handlers.Raise(NetworkEvent::AddressChanged);
    if (events.AvailabilityChanged)
        handlers.Raise(NetworkEvent::AvailabilityChanged);
}

} // namespace

LinuxNetworkChange::LinuxNetworkChange()
{
    _namespaceFd = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (_namespaceFd < 0)
        ThrowErrno("open network namespace");
    _wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wakeFd < 0) {
        const int error = errno;
        ::close(_namespaceFd);
        throw std::system_error(error, std::generic_category(), "eventfd");
    }
}

LinuxNetworkChange::~LinuxNetworkChange()
{
    {
        std::lock_guard lock(_lifecycle);
        _stopRequested = true;
    }
    const std::uint64_t one = 1;
    (void)!::write(_wakeFd, &one, sizeof one);
    if (_thread.joinable()) {
        if (_thread.get_id() == std::this_thread::get_id())
            _thread.detach(); // destroyed from inside a handler: the thread ends after it
        else
            _thread.join();
    }
    ::close(_wakeFd);
    ::close(_namespaceFd);
}

INetworkChange::Token LinuxNetworkChange::AddNetworkAddressChanged(Handler handler)
{
    return Add(NetworkEvent::AddressChanged, std::move(handler));
}

void LinuxNetworkChange::RemoveNetworkAddressChanged(Token token)
{
    Remove(NetworkEvent::AddressChanged, token);
}

INetworkChange::Token LinuxNetworkChange::AddNetworkAvailabilityChanged(Handler handler)
{
    return Add(NetworkEvent::AvailabilityChanged, std::move(handler));
}

void LinuxNetworkChange::RemoveNetworkAvailabilityChanged(Token token)
{
    Remove(NetworkEvent::AvailabilityChanged, token);
}

INetworkChange::Token LinuxNetworkChange::Add(NetworkEvent event, Handler handler)
{
    std::unique_lock lock(_lifecycle);
    const Token token = _handlers.Add(event, std::move(handler));
    try {
        EnsureRunning(lock);
    } catch (...) {
        _handlers.Remove(event, token);
        throw;
    }
    return token;
}

void LinuxNetworkChange::Remove(NetworkEvent event, Token token)
{
    _handlers.Remove(event, token);
    std::unique_lock lock(_lifecycle);
    StopIfUnused(lock);
}

void LinuxNetworkChange::EnsureRunning(std::unique_lock<std::mutex>& lock)
{
    _stopRequested = false; // a thread that was asked to stop keeps going instead
    if (_running)
        return;
    if (_thread.joinable())
        _thread.join(); // a thread that has ended; it takes no lock on its way out
    std::promise<void> listening;
    auto ready = listening.get_future();
    _thread = std::thread([this, &listening] { Run(listening); });
    _running = true;
    lock.unlock();
    try {
        ready.get();
    } catch (...) {
        lock.lock();
        _thread.join();
        _running = false;
        throw;
    }
    lock.lock();
}

void LinuxNetworkChange::StopIfUnused(std::unique_lock<std::mutex>& lock)
{
    if (!_running || !_handlers.Empty())
        return;
    _stopRequested = true;
    const std::uint64_t one = 1;
    (void)!::write(_wakeFd, &one, sizeof one);
    // From inside a handler the thread cannot end until that handler returns.
    if (_thread.get_id() == std::this_thread::get_id())
        return;
    _stopped.wait(lock, [this] { return !_running || !_stopRequested; });
}

bool LinuxNetworkChange::StopRequested()
{
    std::lock_guard lock(_lifecycle);
    if (!_stopRequested)
        return false;
    _running = false;
    _stopRequested = false;
    _stopped.notify_all();
    return true;
}

void LinuxNetworkChange::Run(std::promise<void>& listening)
{
    NetworkChangeTracker tracker;
    std::unique_ptr<RtNetlinkSocket> socket;
    try {
        EnterNamespace(_namespaceFd);
        // Listen before taking the picture, so that no change falls between the two.
        socket = std::make_unique<RtNetlinkSocket>(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE);
        socket->SetReceiveBuffer(ReceiveBufferBytes);
        tracker.Reset(TakePicture());
    } catch (...) {
        listening.set_exception(std::current_exception());
        return;
    }
    listening.set_value();

    std::vector<std::string> messages;
    for (;;) {
        pollfd fds[2] = {{socket->Fd(), POLLIN, 0}, {_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)!::read(_wakeFd, &count, sizeof count);
        }
        if (StopRequested())
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        try {
            messages.clear();
            if (!socket->Receive(messages)) {
                Raise(_handlers, tracker.Resync(TakePicture()));
                continue;
            }
            for (const auto& message : messages)
                Raise(_handlers, tracker.Apply(message));
        } catch (const std::system_error&) {
            break; // the socket no longer answers: end rather than spin on the error
        }
    }
    std::lock_guard lock(_lifecycle);
    _running = false;
    _stopped.notify_all();
}

std::shared_ptr<INetworkChange> SystemNetworkChange()
{
    static const std::shared_ptr<INetworkChange> instance = std::make_shared<LinuxNetworkChange>();
    return instance;
}

} // namespace Quorvane::Platform
