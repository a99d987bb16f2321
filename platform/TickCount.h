#pragma once
#include <cstdint>

namespace Quorvane::Platform {

// Milliseconds since the system started, including time spent suspended.
std::uint64_t GetTickCount64();

} // namespace Quorvane::Platform
