#pragma once
// A private network namespace for a test, made with ip(8) and removed at the end. Code run
// through RunInside runs on a thread that has entered it, so sockets it opens see only the
// namespace's interfaces.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <string>
#include <system_error>

namespace Quorvane::Testing {

class ScratchNetns {
public:
    ScratchNetns()
    {
        static std::atomic<int> counter{0};
        _name = "qv-c-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        _available = ::geteuid() == 0 && Shell("ip netns add " + _name);
    }
    ~ScratchNetns()
    {
        if (_available)
            Shell("ip netns del " + _name);
    }
    ScratchNetns(const ScratchNetns&) = delete;
    ScratchNetns& operator=(const ScratchNetns&) = delete;

    bool Available() const { return _available; }
    static const char* SkipReason() { return "needs root and ip(8) to make a network namespace"; }

    // Runs "ip -n <namespace> <arguments>"; true on success.
    bool Ip(const std::string& arguments) const { return Shell("ip -n " + _name + " " + arguments); }

    // The output of "ip -n <namespace> <arguments>".
    std::string IpOutput(const std::string& arguments) const
    {
        std::string output;
        if (FILE* pipe = ::popen(("ip -n " + _name + " " + arguments + " 2>/dev/null").c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

    // Waits until the kernel reports the interface's operational state as up (veth reports
    // it once the link watcher has run); false if that never happens.
    bool WaitOperUp(const std::string& interface) const
    {
        for (int i = 0; i < 500; ++i) {
            if (IpOutput("-o link show dev " + interface).find(" state UP ") != std::string::npos)
                return true;
            ::usleep(10000);
        }
        return false;
    }

    template <typename Function>
    auto RunInside(Function function) const
    {
        const std::string path = "/run/netns/" + _name;
        return std::async(std::launch::async, [path, function]() mutable {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const int entered = fd < 0 ? -1 : ::setns(fd, CLONE_NEWNET);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            if (entered != 0)
                throw std::system_error(error, std::generic_category(), "enter " + path);
            return function();
        }).get();
    }

private:
    static bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

    std::string _name;
    bool _available = false;
};

} // namespace Quorvane::Testing
