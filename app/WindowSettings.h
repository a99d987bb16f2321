#pragma once
// The saved top-left corner of the main window, in physical pixels.
#include <cstdint>

namespace Quorvane {

class WindowSettings {
public:
    int32_t X = 0;
    int32_t Y = 0;
};

} // namespace Quorvane
