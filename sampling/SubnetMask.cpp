#include "sampling/SubnetMask.h"

namespace Quorvane {

std::optional<std::string> SubnetMaskFromPrefixLength(std::uint8_t prefixLength)
{
    if (prefixLength > 32)
        return std::nullopt;
    // Shifting a 32-bit value by 32 is undefined, so the empty mask is its own case.
    const std::uint32_t mask = prefixLength == 0 ? 0u : ~std::uint32_t{0} << (32 - prefixLength);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty())
            text += '.';
        text += std::to_string((mask >> shift) & 0xffu);
    }
    return text;
}

} // namespace Quorvane
