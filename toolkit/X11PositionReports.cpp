#include "toolkit/X11PositionReports.h"

#include "toolkit/X11Connection.h"

#include <QCoreApplication>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#endif

namespace Quorvane {

#if QT_CONFIG(xcb)
namespace {

// The bit of response_type that marks an event another client sent.
constexpr std::uint8_t SentEvent = 0x80;

using FreeReply = decltype(&std::free);

unsigned RootOf(xcb_connection_t* c, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    return reply ? reply->root : 0;
}

std::optional<QPoint> TranslatedToRoot(xcb_connection_t* c, xcb_window_t window, xcb_window_t root)
{
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

} // namespace
#endif

X11PositionReports::X11PositionReports(WindowId windowId, Report report)
    : _windowId(std::move(windowId)), _report(std::move(report)), _active(X11Connection() != nullptr)
{
    if (_active)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PositionReports::~X11PositionReports()
{
    if (_active && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11PositionReports::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#if QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    if ((generic->response_type & ~SentEvent) != XCB_CONFIGURE_NOTIFY)
        return false;
    const auto* event = reinterpret_cast<const xcb_configure_notify_event_t*>(generic);
    const unsigned id = _windowId();
    // Events about the window itself, not those its parent hears about its children.
    if (id == 0 || event->window != id || event->event != id)
        return false;
    const bool sent = (generic->response_type & SentEvent) != 0;
    if (const std::optional<QPoint> position = RootPosition(id, QPoint(event->x, event->y), sent))
        _report(*position);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false; // Qt handles every event as ever
}

// A sent event, the manager's own answer, gives the position on the root window; a real one
// gives it within the parent, which is the manager's frame once the window is managed.
std::optional<QPoint> X11PositionReports::RootPosition(unsigned window, QPoint eventPosition, bool sent)
{
#if QT_CONFIG(xcb)
    if (sent)
        return eventPosition;
    xcb_connection_t* c = X11Connection();
    if (!c)
        return std::nullopt;
    if (_rootOf != window) {
        _root = RootOf(c, window);
        _rootOf = window;
    }
    if (_root == 0)
        return std::nullopt;
    return TranslatedToRoot(c, window, _root);
#else
    Q_UNUSED(window);
    Q_UNUSED(eventPosition);
    Q_UNUSED(sent);
    return std::nullopt;
#endif
}

} // namespace Quorvane
