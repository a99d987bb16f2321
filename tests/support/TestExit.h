// How a test program ends once GoogleTest has run: with GoogleTest's status, and under Windows
// at once, its last line saying which status it ends with.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace QuorvaneTest {

// The last line a Windows test program prints, just before it ends with that status; the Wine
// runner (tests/support/run-under-wine.sh) reads it.
inline constexpr const char* ExitLine = "quorvane-test-exit-status: %d\n";

// Under Wine the server kills a process that is still there a moment after it began to exit,
// so on Windows the program leaves straight after flushing its output: no static destructor,
// atexit handler or QApplication teardown is left to be cut short. Even so Wine's server was
// seen to kill a program at that moment on a loaded machine; the last line tells the runner
// that the program had ended its own work with that status. A native program returns normally,
// as LeakSanitizer's check and the sanitizers' view of the teardown run at exit.
inline int EndTests(int status)
{
#ifdef _WIN32
    std::fflush(stderr);
    std::printf(ExitLine, status);
    std::fflush(stdout);
    std::_Exit(status);
#else
    return status;
#endif
}

} // namespace QuorvaneTest
