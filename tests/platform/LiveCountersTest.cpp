#if defined(__linux__)
// The Linux counter sources against the live kernel: the processor under load, and the traffic
// of a veth pair between two network namespaces made by the test.
#include "platform/CounterSource.h"
#include "platform/linux/LinuxCounterSource.h"
#include "ProcRootFixture.h"
#include "tests/platform/ScratchNetns.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using Quorvane::Platform::LinuxCounterSource;
using Quorvane::Platform::SystemCounterSource;
namespace Testing = Quorvane::Testing;

namespace {

// The counters the monitor reads, under the names it asks for: each opens on this machine and
// takes a first reading, so none of the monitor's gauges falls back to a constant 0.
TEST(LiveCounters, EveryCounterTheMonitorReadsOpens)
{
    const auto source = SystemCounterSource();
    struct Case {
        const char *category, *counter, *instance;
    };
    for (const Case& c :
         {Case{"Processor", "% Processor Time", "_Total"}, Case{"PhysicalDisk", "% Disk Time", "_Total"}}) {
        SCOPED_TRACE(c.category);
        std::unique_ptr<Quorvane::Platform::PerformanceCounter> counter;
        ASSERT_NO_THROW(counter = source->OpenCounter(c.category, c.counter, c.instance));
        EXPECT_NO_THROW(counter->NextValue());
        counter->Close();
    }
    std::vector<std::string> interfaces;
    ASSERT_NO_THROW(interfaces = source->GetInstanceNames("Network Interface"));
    for (const std::string& name : interfaces) {
        SCOPED_TRACE(name);
        std::unique_ptr<Quorvane::Platform::PerformanceCounter> counter;
        ASSERT_NO_THROW(counter = source->OpenCounter("Network Interface", "Bytes Total/sec", name));
        EXPECT_NO_THROW(counter->NextValue());
        counter->Close();
    }
}

// Seconds of processor time this process has used, over all its threads.
double ProcessCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The machine's total counts every online processor. A taskset, a cpuset or a quota can keep
// the busy loops to fewer of them, so the reading is held to the share of the machine the loops
// really got, measured by this process's own processor time: at least 70 % of it must show.
// On a machine the loops have to themselves that is a reading of 70 % or more.
TEST(LiveCounters, BusyLoopOnEveryCoreRaisesProcessorTime)
{
    auto counter = SystemCounterSource()->OpenCounter("Processor", "% Processor Time", "_Total");
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    ASSERT_GT(online, 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    for (long i = 0; i < online; ++i)
        spinners.emplace_back([&] {
            volatile unsigned long spin = 0;
            while (!stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    std::this_thread::sleep_for(100ms); // every loop running before the interval starts
    counter->NextValue();
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(500ms); // long enough for tens of ticks per processor
    const float busy = counter->NextValue();
    const double cpuUsed = ProcessCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    stop = true;
    for (std::thread& t : spinners)
        t.join();
    const double loopsShare = 100.0 * cpuUsed / (wall * static_cast<double>(online));
    ASSERT_GT(loopsShare, 100.0 / static_cast<double>(online) / 4) << "the loops got under a quarter of a processor";
    EXPECT_GT(busy, 0.7 * loopsShare) << "the loops used " << loopsShare << " % of " << online << " processors";
}

bool Run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Two namespaces joined by a veth pair: a holds 192.0.2.1 on "va", b holds 192.0.2.2 on "vb".
// IPv6 is off so that no neighbour discovery adds bytes of its own. Set-up fails the test with
// the step that failed; Made() tells whether it all succeeded.
class VethPair {
public:
    VethPair()
    {
        if (!a.Available() || !b.Available())
            return;
        for (const Testing::ScratchNetns* ns : {&a, &b})
            Step("ip netns exec " + ns->Name() +
                 " sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1");
        Step("ip -n " + a.Name() + " link add va type veth peer name vb netns " + b.Name());
        Step("ip -n " + a.Name() + " addr add 192.0.2.1/24 dev va");
        Step("ip -n " + b.Name() + " addr add 192.0.2.2/24 dev vb");
        Step("ip -n " + a.Name() + " link set va up");
        Step("ip -n " + b.Name() + " link set vb up");
        Step("ip -n " + a.Name() + " link set lo up");
        _made = !_failed;
    }
    bool Made() const { return _made; }

    Testing::ScratchNetns a, b;

private:
    void Step(const std::string& command)
    {
        if (_failed)
            return;
        if (!Run(command)) {
            _failed = true;
            ADD_FAILURE() << "as root, the veth pair's set-up failed at: " << command;
        }
    }
    bool _failed = false;
    bool _made = false;
};

bool EnterNetns(const std::string& name)
{
    const int fd = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
    if (fd >= 0)
        ::close(fd);
    return entered;
}

int UdpSocket(const char* address, bool bind)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(9999);
    ::inet_pton(AF_INET, address, &addr.sin_addr);
    const int result = bind ? ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr)
                            : ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return result == 0 ? fd : -1;
}

// Sends `count` datagrams of `size` bytes and waits until the receiver has them all.
bool Exchange(int sender, int receiver, int count, std::size_t size)
{
    std::vector<char> payload(size, 'q');
    for (int i = 0; i < count; ++i)
        if (::send(sender, payload.data(), size, 0) != static_cast<ssize_t>(size) ||
            ::recv(receiver, payload.data(), size, 0) != static_cast<ssize_t>(size))
            return false;
    return true;
}

// Runs in a child inside namespace a with its own view of /sys: the interface list, the rate of
// "va" after traffic to qb, and its rate after traffic on loopback only.
std::string MeasureInChild(const VethPair& pair, int count, std::size_t size)
{
    if (!EnterNetns(pair.b.Name()))
        return "error: cannot enter " + pair.b.Name();
    const int receiver = UdpSocket("192.0.2.2", true);
    if (receiver < 0 || !EnterNetns(pair.a.Name()))
        return "error: cannot set up the receiver";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/sys", MNT_DETACH) != 0 || ::mount("sysfs", "/sys", "sysfs", 0, nullptr) != 0)
        return "error: cannot mount this namespace's sysfs";
    const int sender = UdpSocket("192.0.2.2", false);
    const int loopReceiver = UdpSocket("127.0.0.1", true);
    const int loopSender = UdpSocket("127.0.0.1", false);
    if (sender < 0 || loopReceiver < 0 || loopSender < 0 || !Exchange(sender, receiver, 1, 10))
        return "error: no traffic between the veth ends";

    QuorvaneTest::ManualClock clock;
    LinuxCounterSource source("", clock.Function());
    std::ostringstream out;
    for (const std::string& name : source.GetInstanceNames("Network Interface"))
        out << name << ",";
    auto counter = source.OpenCounter("Network Interface", "Bytes Total/sec", "va");
    counter->NextValue();
    Exchange(sender, receiver, count, size);
    clock.now += 1s;
    out << " " << counter->NextValue();
    Exchange(loopSender, loopReceiver, count * 10, size);
    clock.now += 1s;
    out << " " << counter->NextValue();
    return out.str();
}

TEST(LiveCounters, VethTrafficShowsAndLoopbackTrafficDoesNot)
{
    if (!Testing::ScratchNetns::Possible())
        GTEST_SKIP() << Testing::ScratchNetns::SkipReason();
    VethPair pair;
    ASSERT_TRUE(pair.Made());

    constexpr int count = 100;
    constexpr std::size_t size = 1000;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string result = MeasureInChild(pair, count, size);
        ssize_t written = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(result.rfind("error", 0), std::string::npos) << result;

    std::istringstream in(result);
    std::string names;
    float veth = 0, loopback = 0;
    in >> names >> veth >> loopback;
    EXPECT_EQ(names, "va,") << "loopback is not listed";
    // Each datagram leaves va with 8 bytes of UDP, 20 of IPv4 and 14 of Ethernet header.
    const float sent = count * (size + 42.0f);
    EXPECT_GE(veth, sent);
    EXPECT_LT(veth, sent + 1000.0f);
    EXPECT_LT(loopback, 1000.0f) << "loopback traffic is not va's";
}

} // namespace
#endif
