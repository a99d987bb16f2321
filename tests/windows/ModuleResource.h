#pragma once
// Reads the test executable's own resources, byte for byte, as the resource loader finds them.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace Quorvane::Testing {

// The bytes of the resource; empty when it does not exist.
std::vector<std::uint8_t> ReadModuleResource(LPCWSTR type, LPCWSTR name);

// Every language the resource is stored under.
std::vector<WORD> ModuleResourceLanguages(LPCWSTR type, LPCWSTR name);

} // namespace Quorvane::Testing
