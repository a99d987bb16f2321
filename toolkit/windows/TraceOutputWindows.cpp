#include "toolkit/TraceOutput.h"

#include <windows.h>

#include <string>

namespace Quorvane {

// The lines are UTF-8; the wide call keeps characters outside the ANSI code page.
void WriteTraceOutput(std::string_view line)
{
    const int length = static_cast<int>(line.size());
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, line.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, line.data(), length, wide.data(), wideLength);
    ::OutputDebugStringW(wide.c_str());
}

} // namespace Quorvane
