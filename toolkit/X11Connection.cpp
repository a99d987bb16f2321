/*
 * Fetches Qt's xcb connection through its X11 native interface; null without xcb support, a
 * QGuiApplication, or an X11 platform.
 */
#include "toolkit/X11Connection.h"

#include <QGuiApplication>

namespace Quorvane {

xcb_connection_t* X11Connection()
{
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

} // namespace Quorvane
