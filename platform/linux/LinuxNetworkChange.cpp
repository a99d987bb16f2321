#include "platform/linux/LinuxNetworkChange.h"

#include <fcntl.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>

#include "platform/linux/ErrnoError.h"

namespace Quorvane::Platform {
namespace {

constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;
constexpr std::chrono::milliseconds FirstRetryPause{200};
constexpr std::chrono::milliseconds LongestRetryPause{5000};

NetlinkPicture TakePicture()
{
    RtNetlinkSocket dumper;
    return NetlinkPicture{dumper.Dump(RTM_GETLINK, AF_UNSPEC), dumper.Dump(RTM_GETADDR, AF_INET)};
}

bool SameNamespace(int a, int b)
{
    struct stat first {
    }, second{};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool InNamespace(int namespaceFd)
{
    const UniqueFd current(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC));
    if (current.Get() < 0)
        ThrowErrno("open network namespace");
    return SameNamespace(current.Get(), namespaceFd);
}

// Moves the calling thread into the namespace unless it is there already (entering one's own
// namespace would still need privileges).
void EnterNamespace(int namespaceFd)
{
    if (!InNamespace(namespaceFd) && ::setns(namespaceFd, CLONE_NEWNET) != 0)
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
    _namespaceFd = UniqueFd(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC));
    if (_namespaceFd.Get() < 0)
        ThrowErrno("open network namespace");
    _wakeFd = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (_wakeFd.Get() < 0)
        ThrowErrno("eventfd"); // the namespace closes as the constructor is left
}

LinuxNetworkChange::~LinuxNetworkChange()
{
    {
        std::lock_guard lock(_lifecycle);
        _stopRequested = true;
    }
    const std::uint64_t one = 1;
    (void)!::write(_wakeFd.Get(), &one, sizeof one);
    if (_thread.joinable()) {
        if (_thread.get_id() == std::this_thread::get_id())
            _thread.detach(); // destroyed from inside a handler: the thread ends after it
        else
            _thread.join();
    }
    // The members close the wake-up, then the namespace.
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
    (void)!::write(_wakeFd.Get(), &one, sizeof one);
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

// Opens the listening socket and takes the picture that its messages apply to. Listening
// starts before the picture, so that no change falls between the two.
std::unique_ptr<RtNetlinkSocket> LinuxNetworkChange::Listen(NetworkChangeTracker& tracker, bool resync)
{
    auto socket = std::make_unique<RtNetlinkSocket>(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE);
    socket->SetReceiveBuffer(ReceiveBufferBytes);
    NetlinkPicture picture = TakePicture();
    if (resync)
        Raise(_handlers, tracker.Resync(picture));
    else
        tracker.Reset(picture);
    return socket;
}

// Reads change messages until the socket fails or a stop is asked for; true on a stop.
bool LinuxNetworkChange::Follow(RtNetlinkSocket& socket, NetworkChangeTracker& tracker)
{
    std::vector<std::string> messages;
    for (;;) {
        pollfd fds[2] = {{socket.Fd(), POLLIN, 0}, {_wakeFd.Get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("poll");
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            (void)!::read(_wakeFd.Get(), &count, sizeof count);
        }
        if (StopRequested())
            return true;
        // An error on the socket is read like a message, so that it is seen rather than polled
        // for ever.
        if (!(fds[0].revents & (POLLIN | POLLERR | POLLHUP)))
            continue;
        messages.clear();
        if (!socket.Receive(messages)) {
            Raise(_handlers, tracker.Resync(TakePicture()));
            continue;
        }
        for (const auto& message : messages)
            Raise(_handlers, tracker.Apply(message));
    }
}

// Waits for the delay or a stop request; true on a stop.
bool LinuxNetworkChange::WaitOrStop(std::chrono::milliseconds delay)
{
    const auto until = std::chrono::steady_clock::now() + delay;
    for (;;) {
        if (StopRequested())
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wake{_wakeFd.Get(), POLLIN, 0};
        if (::poll(&wake, 1, static_cast<int>(left.count()) + 1) > 0) {
            std::uint64_t count = 0;
            (void)!::read(_wakeFd.Get(), &count, sizeof count);
        }
    }
}

void LinuxNetworkChange::Run(std::promise<void>& listening)
{
    NetworkChangeTracker tracker;
    std::unique_ptr<RtNetlinkSocket> socket;
    try {
        EnterNamespace(_namespaceFd.Get());
        socket = Listen(tracker, false);
    } catch (...) {
        listening.set_exception(std::current_exception());
        return;
    }
    listening.set_value();

    // A socket that fails (no descriptor left, no memory, dumps that keep being interrupted) is
    // given up and opened anew after a pause that grows up to a bound; once listening again,
    // the new picture is compared with the old one and the change reported.
    std::chrono::milliseconds pause = FirstRetryPause;
    for (;;) {
        try {
            if (!socket) {
                socket = Listen(tracker, true);
                pause = FirstRetryPause;
            }
            if (Follow(*socket, tracker))
                return;
        } catch (const std::exception&) {
            socket.reset();
            if (WaitOrStop(pause))
                return;
            pause = std::min(pause * 2, LongestRetryPause);
        }
    }
}

std::shared_ptr<INetworkChange> SystemNetworkChange()
{
    static const std::shared_ptr<INetworkChange> instance = std::make_shared<LinuxNetworkChange>();
    return instance;
}

} // namespace Quorvane::Platform
