#pragma once
// What the environment says about the desktop session the program was started in.
namespace Quorvane::DesktopSession {

// A Wayland compositor runs the session: WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland".
bool IsWayland();
// An X server is offered to the program (DISPLAY is set), on a Wayland session XWayland's.
bool HasX11Display();

} // namespace Quorvane::DesktopSession
