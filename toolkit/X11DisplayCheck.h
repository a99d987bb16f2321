#pragma once
// Qt's X11 platform aborts the process when it cannot reach the X server. Trying the display
// first lets the program say which display failed and end with an ordinary error instead.
namespace Quorvane {

class X11DisplayCheck {
public:
    // Throws std::runtime_error naming the display when Qt would use X11 and the display
    // cannot be opened; does nothing where Qt will use another platform.
    static void ThrowIfUnreachable();
};

} // namespace Quorvane
