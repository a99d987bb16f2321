#pragma once
#include <string>

namespace Quorvane::Platform {

// The machine's host name, unchanged. A failure throws std::system_error.
std::string GetHostName();

} // namespace Quorvane::Platform
