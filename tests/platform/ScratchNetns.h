#pragma once
// A private network namespace for a test, made with ip(8) and removed at the end. Code run
// through RunInside runs on a thread that has entered it, so sockets it opens see only the
// namespace's interfaces. Without root or ip(8) the test skips; as root with ip(8), a namespace
// that cannot be made fails the test with ip's own message.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace Quorvane::Testing {

class ScratchNetns {
public:
    ScratchNetns()
    {
        static std::atomic<int> counter{0};
        if (!Possible())
            return;
        RemoveLeftovers();
        _name = Prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        std::string problem;
        _available = Shell("ip netns add " + _name, &problem);
        if (!_available)
            ADD_FAILURE() << "as root, ip netns add " << _name << " failed: " << problem;
    }
    ~ScratchNetns()
    {
        if (_available)
            Shell("ip netns del " + _name);
    }
    ScratchNetns(const ScratchNetns&) = delete;
    ScratchNetns& operator=(const ScratchNetns&) = delete;

    bool Available() const { return _available; }
    const std::string& Name() const { return _name; }
    // Why a test without a namespace skips; a failed set-up has already failed the test.
    static const char* SkipReason() { return "needs root and ip(8) to make a network namespace"; }
    // Root and ip(8) are there: a namespace can be asked for.
    static bool Possible() { return ::geteuid() == 0 && Shell("command -v ip"); }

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
    // it once the link watcher has run); false if that has not happened within 10 seconds.
    bool WaitOperUp(const std::string& interface) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (IpOutput("-o link show dev " + interface).find(" state UP ") != std::string::npos)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            ::usleep(10000);
        }
    }

    template <typename Function>
    auto RunInside(Function function) const
    {
        const std::string path = "/run/netns/" + _name;
        return std::async(std::launch::async,
                          [path, function]() mutable {
                              const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                              const int entered = fd < 0 ? -1 : ::setns(fd, CLONE_NEWNET);
                              const int error = errno;
                              if (fd >= 0)
                                  ::close(fd);
                              if (entered != 0)
                                  throw std::system_error(error, std::generic_category(), "enter " + path);
                              return function();
                          })
            .get();
    }

private:
    static constexpr const char* Prefix = "qv-c-";

    // Runs a shell command; true on success. Its output, if asked for, goes to `output`.
    static bool Shell(const std::string& command, std::string* output = nullptr)
    {
        if (!output)
            return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
        FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (!pipe)
            return false;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            *output += buffer;
        return ::pclose(pipe) == 0;
    }

    // Namespaces named "qv-c-PID-N" whose process PID has ended were left by a killed test run;
    // they are removed once per process, by name.
    static void RemoveLeftovers()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind(Prefix, 0) != 0)
                    continue;
                const std::string rest = name.substr(std::string(Prefix).size());
                const std::size_t dash = rest.find('-');
                if (dash == 0 || dash == std::string::npos ||
                    rest.find_first_not_of("0123456789-") != std::string::npos)
                    continue;
                const pid_t owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
                if (::kill(owner, 0) != 0 && errno == ESRCH)
                    Shell("ip netns del " + name);
            }
        });
    }

    std::string _name;
    bool _available = false;
};

} // namespace Quorvane::Testing
