#pragma once
// Qt's own connection to the X server, for the requests and checks Qt offers no call for.
struct xcb_connection_t;

namespace Quorvane {

// The application's xcb connection; null where the application does not talk to an X server.
[[nodiscard]] xcb_connection_t* X11Connection();

} // namespace Quorvane
