// The host name from Windows Sockets, which is started once for the process.
#include "platform/HostName.h"

#include <winsock2.h>

#include <mutex>
#include <system_error>

namespace Quorvane::Platform {
namespace {

// Winsock stays started until the process ends; a failed start is retried on the next call.
void StartWinsock()
{
    static std::mutex mutex;
    static bool started = false;
    std::lock_guard lock(mutex);
    if (started)
        return;
    WSADATA data{};
    if (const int error = ::WSAStartup(MAKEWORD(2, 2), &data); error != 0)
        throw std::system_error(error, std::system_category(), "WSAStartup");
    started = true;
}

} // namespace

std::string GetHostName()
{
    StartWinsock();
    char name[256] = {}; // 256 bytes hold any name gethostname gives
    if (::gethostname(name, sizeof name) != 0)
        throw std::system_error(::WSAGetLastError(), std::system_category(), "gethostname");
    return name;
}

} // namespace Quorvane::Platform
