// A self-pipe: the handler only writes one byte (async-signal-safe), the event loop reads it.
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace Quorvane::Platform {
namespace {

int g_pipe[2] = {-1, -1};

void OnTerminationSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already says that a signal is pending; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool Install() noexcept
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

} // namespace

int WatchTerminationSignals() noexcept
{
    static const bool installed = Install();
    return installed ? g_pipe[0] : -1;
}

bool TakeTerminationSignals(int descriptor) noexcept
{
    bool any = false;
    unsigned char bytes[64];
    ssize_t got = 0;
    while ((got = ::read(descriptor, bytes, sizeof bytes)) > 0 || (got < 0 && errno == EINTR))
        any = any || got > 0;
    return any;
}

} // namespace Quorvane::Platform
