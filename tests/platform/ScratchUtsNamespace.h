#pragma once
// Runs a function on a thread of its own that has entered a new UTS namespace with the given
// host name. The namespace ends with the thread; the machine's host name is never touched.
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <system_error>

namespace Quorvane::Testing {

inline bool CanMakeUtsNamespace()
{
    return std::async(std::launch::async, [] { return ::unshare(CLONE_NEWUTS) == 0; }).get();
}

template <typename Function>
auto RunWithHostName(const std::string& hostName, Function function)
{
    return std::async(std::launch::async,
                      [&] {
                          if (::unshare(CLONE_NEWUTS) != 0)
                              throw std::system_error(errno, std::generic_category(), "unshare(CLONE_NEWUTS)");
                          if (::sethostname(hostName.data(), hostName.size()) != 0)
                              throw std::system_error(errno, std::generic_category(), "sethostname(" + hostName + ")");
                          return function();
                      })
        .get();
}

} // namespace Quorvane::Testing
