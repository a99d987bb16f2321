#include "toolkit/X11DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <QtGui/qtguiglobal.h>

#include <stdexcept>
#include <string>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace Quorvane {
namespace {

#if QT_CONFIG(xcb)
// The platform Qt is about to load: the first of QT_QPA_PLATFORM's choices, or Qt's own pick,
// which is X11 except in a Wayland session.
bool QtWillUseX11()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.split(';').front().split(':').front().trimmed() == "xcb";
    return qgetenv("XDG_SESSION_TYPE") != "wayland" || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
#endif

} // namespace

void X11DisplayCheck::ThrowIfUnreachable()
{
#if QT_CONFIG(xcb)
    if (!QtWillUseX11())
        return;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (!failed)
        return;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        throw std::runtime_error("cannot open an X display: DISPLAY is not set");
    throw std::runtime_error("cannot open the X display \"" + display.toStdString() + "\"");
#endif
}

} // namespace Quorvane
