#if defined(__linux__)
// The notification thread outlives a socket that fails: with every descriptor of the process
// in use when the kernel drops messages, the resync cannot open its socket. It tries again
// after pauses that grow, and once descriptors are free again it listens anew, reports the
// change and hears the next ones.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/linux/LinuxNetworkChange.h"
#include "tests/platform/ScratchNetns.h"

namespace Quorvane::Platform {
namespace {

using namespace std::chrono_literals;

// Counts calls and notes the thread they come on; the first call waits until the test lets it
// go, so the socket is not read.
class HeldHandler {
public:
    INetworkChange::Handler Handler()
    {
        return [this] {
            std::unique_lock lock(_mutex);
            ++_calls;
            _thread = static_cast<pid_t>(::syscall(SYS_gettid));
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
        };
    }
    void Release()
    {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    bool WaitBeyond(int calls)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 20s, [&] { return _calls > calls; });
    }
    int Calls()
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    pid_t Thread()
    {
        std::lock_guard lock(_mutex);
        return _thread;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _calls = 0;
    pid_t _thread = 0;
    bool _released = false;
};

// The listening socket as /proc/net/netlink of the namespace shows it, read through a
// descriptor opened beforehand (none may be free when it is read).
struct ListenerState {
    bool Present = false;
    unsigned long Drops = 0;
};

// Polls the condition every 10 ms until it holds or the deadline has passed.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The whole of a /proc file through a descriptor opened beforehand.
std::string ReadAgain(int fd)
{
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

ListenerState ReadListener(int netlinkFile)
{
    std::istringstream lines(ReadAgain(netlinkFile));
    std::string line;
    std::getline(lines, line); // sk Eth Pid Groups Rmem Wmem Dump Locks Drops Inode
    ListenerState state;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string sk, protocol, port, groups, rmem, wmem, dump, locks;
        unsigned long drops = 0;
        fields >> sk >> protocol >> port >> groups >> rmem >> wmem >> dump >> locks >> drops;
        // Route netlink, bound to the link, IPv4 address and IPv4 route groups.
        if (protocol == "0" && groups == "00000051") {
            state.Present = true;
            state.Drops += drops;
        }
    }
    return state;
}

// How often a thread of this process has gone to sleep of its own accord and how much processor
// time it has used, read through descriptors opened beforehand (none may be free when it is read).
class ThreadActivity {
public:
    explicit ThreadActivity(pid_t thread)
        : _task("/proc/self/task/" + std::to_string(thread)),
          _status(::open((_task + "/status").c_str(), O_RDONLY | O_CLOEXEC)),
          _stat(::open((_task + "/stat").c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~ThreadActivity()
    {
        for (int fd : {_status, _stat})
            if (fd >= 0)
                ::close(fd);
    }
    ThreadActivity(const ThreadActivity&) = delete;
    ThreadActivity& operator=(const ThreadActivity&) = delete;

    bool Opened() const { return _status >= 0 && _stat >= 0; }
    const std::string& Task() const { return _task; }
    // -1 when the count is not there.
    long Sleeps() const
    {
        const std::string text = ReadAgain(_status);
        const std::string key = "\nvoluntary_ctxt_switches:";
        const std::size_t at = text.find(key);
        return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size()));
    }
    double ProcessorSeconds() const
    {
        // After the name in parentheses: state, then ten fields, then utime and stime.
        const std::string text = ReadAgain(_stat);
        std::istringstream fields(text.substr(text.rfind(')') + 1));
        std::string skipped;
        for (int i = 0; i < 11; ++i)
            fields >> skipped;
        unsigned long user = 0, system = 0;
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    std::string _task;
    int _status;
    int _stat;
};

// Lowers the process's descriptor limit to its lowest free descriptor, so that no descriptor
// can be opened; the limit comes back when the object goes.
class NoFreeDescriptors {
public:
    explicit NoFreeDescriptors(int openDescriptor)
    {
        ::getrlimit(RLIMIT_NOFILE, &_saved);
        const int lowestFree = ::fcntl(openDescriptor, F_DUPFD, 0);
        ::close(lowestFree);
        rlimit lowered = _saved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        _lowered = lowestFree > 0 && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoFreeDescriptors() { Restore(); }
    bool Lowered() const { return _lowered; }
    void Restore()
    {
        if (_lowered)
            ::setrlimit(RLIMIT_NOFILE, &_saved);
        _lowered = false;
    }

private:
    rlimit _saved{};
    bool _lowered = false;
};

// A batch of ip(8) commands that add and then delete hundreds of addresses, in a memory file
// that goes with the process.
class AddressBurst {
public:
    AddressBurst() : _fd(::memfd_create("qv-burst", MFD_CLOEXEC))
    {
        std::string text;
        for (const char* op : {"add", "del"})
            for (int i = 10; i < 250; ++i)
                text += std::string("addr ") + op + " 198.51.100." + std::to_string(i) + "/32 dev x0\naddr " + op +
                        " 192.0.2." + std::to_string(i) + "/32 dev x0\n";
        _written = _fd >= 0 && ::write(_fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    ~AddressBurst()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    bool Written() const { return _written; }
    std::string Path() const { return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(_fd); }

private:
    int _fd;
    bool _written = false;
};

TEST(NetworkChangeRecoveryTest, ListensAgainAfterItsSocketFailed)
{
    Testing::ScratchNetns ns;
    if (!ns.Available())
        GTEST_SKIP() << ns.SkipReason();
    ASSERT_TRUE(ns.Ip("link set lo up"));
    ASSERT_TRUE(ns.Ip("link add x0 type veth peer name x1"));
    ASSERT_TRUE(ns.Ip("link set x0 up") && ns.Ip("link set x1 up"));
    auto subject = ns.RunInside([] { return std::make_unique<LinuxNetworkChange>(); });
    const int netlinkFile = ns.RunInside([] { return ::open("/proc/thread-self/net/netlink", O_RDONLY | O_CLOEXEC); });
    ASSERT_GE(netlinkFile, 0) << "cannot open the namespace's /proc/net/netlink";
    HeldHandler handler;
    const auto token = subject->AddNetworkAddressChanged(handler.Handler());
    ASSERT_TRUE(ReadListener(netlinkFile).Present) << "no listening socket found";

    // The thread is held in its first call while the changes overflow its socket.
    ASSERT_TRUE(ns.Ip("addr add 192.0.2.1/24 dev x0"));
    ASSERT_TRUE(handler.WaitBeyond(0));
    const ThreadActivity listener(handler.Thread());
    ASSERT_TRUE(listener.Opened()) << "cannot open the status files of " << listener.Task();
    ASSERT_GE(listener.Sleeps(), 0) << "no voluntary_ctxt_switches in " << listener.Task() << "/status";
    const AddressBurst burst;
    ASSERT_TRUE(burst.Written());
    for (int round = 0; round < 40 && ReadListener(netlinkFile).Drops == 0; ++round)
        ASSERT_TRUE(ns.Ip("-batch " + burst.Path()));
    ASSERT_GT(ReadListener(netlinkFile).Drops, 0u) << "the socket never overflowed";

    // Let go with no descriptor free: the resync cannot open its socket, the listener goes.
    NoFreeDescriptors limit(netlinkFile);
    ASSERT_TRUE(limit.Lowered());
    handler.Release();
    // Each try opens a listening socket for a moment before the picture fails: seen gone once is gone.
    const bool gone = WaitUntil([&] { return !ReadListener(netlinkFile).Present; }, 20s);
    // Each try fails at once and the thread sleeps until the next. Pauses of 0.2, 0.4, 0.8, 1.6,
    // 3.2 s put the fifth sleep after this point 3 s or more later, with next to no processor
    // time used; pauses that stay at 0.2 s put it about 1 s later, and no pause at all leaves a
    // thread that is busy for as much of the time as a loaded machine gives it.
    const auto failed = std::chrono::steady_clock::now();
    const long sleptBefore = listener.Sleeps();
    const double busyBefore = listener.ProcessorSeconds();
    const bool sleptFive = gone && WaitUntil([&] { return listener.Sleeps() >= sleptBefore + 5; }, 20s);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - failed).count();
    const double busy = listener.ProcessorSeconds() - busyBefore;
    limit.Restore();
    ::close(netlinkFile);
    ASSERT_TRUE(gone) << "the socket never failed";
    EXPECT_TRUE(sleptFive) << "the thread did not pause five times in 20 s";
    EXPECT_LE(busy, 0.2) << "the thread retried without pausing";
    EXPECT_GE(took, 2.5) << "five pauses took " << took << " s: they did not grow";

    const int calls = handler.Calls();
    EXPECT_TRUE(handler.WaitBeyond(calls)) << "no change reported once descriptors were free again";
    const int resynced = handler.Calls();
    ASSERT_TRUE(ns.Ip("addr add 198.51.100.1/32 dev lo"));
    EXPECT_TRUE(handler.WaitBeyond(resynced)) << "a change after the failure went unheard";
    subject->RemoveNetworkAddressChanged(token);
}

} // namespace
} // namespace Quorvane::Platform
#endif
