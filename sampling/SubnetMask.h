#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Quorvane {

// The dotted-decimal IPv4 mask whose first prefixLength bits are set; absent for a prefix
// length that no IPv4 mask has (above 32).
std::optional<std::string> SubnetMaskFromPrefixLength(std::uint8_t prefixLength);

} // namespace Quorvane
