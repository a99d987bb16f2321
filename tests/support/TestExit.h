// How a test program ends once GoogleTest has run: with GoogleTest's status, and under Windows
// at once.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace QuorvaneTest {

// Under Wine the server kills a process that is still there a moment after it began to exit,
// so on Windows the program leaves straight after flushing its output: no static destructor,
// atexit handler or QApplication teardown is left to be cut short. A native program returns
// normally, as LeakSanitizer's check and the sanitizers' view of the teardown run at exit.
inline int EndTests(int status)
{
#ifdef _WIN32
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
#else
    return status;
#endif
}

} // namespace QuorvaneTest
