/*
 * Starts and cancels a window manager's move of a window by sending _NET_WM_MOVERESIZE client
 * messages to the root window over Qt's xcb connection. StartMove looks up the three EWMH atoms
 * without creating them and finds the window's root. It confirms through the supporting-check
 * window that a manager is running, then searches the root's _NET_SUPPORTED list for the move
 * atom; any failure returns false before anything is sent. CancelMove skips those checks and sends
 * the cancel direction whenever the atom and root exist. Without xcb support every call reports no
 * X11 and does nothing.
 */
#include "toolkit/X11MoveResize.h"

#include "toolkit/X11Connection.h"

#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace Quorvane {
namespace {

// _NET_WM_MOVERESIZE directions, and the source indication of an ordinary application.
constexpr std::uint32_t DirectionMove = 8;
constexpr std::uint32_t DirectionCancel = 11;
constexpr std::uint32_t SourceApplication = 1;

// xcb replies are allocated with malloc and must be released with free; Reply owns one, so every
// early return frees it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t supportingCheck = XCB_ATOM_NONE;
    xcb_atom_t moveResize = XCB_ATOM_NONE;
};

// Atoms that no client has made yet come back as none: then no manager announced them.
xcb_atom_t ReplyAtom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    // A null reply, from an error, also yields none.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, const char* name)
{
    // only_if_exists is 1, so a missing atom is not created and comes back as none.
    return xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
}

Atoms LookUpAtoms(xcb_connection_t* c)
{
    const auto supported = AskAtom(c, "_NET_SUPPORTED");
    const auto check = AskAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto moveResize = AskAtom(c, "_NET_WM_MOVERESIZE");
    // All three requests go out before the first reply is awaited, so the lookups share one wait
    // instead of three.
    return {ReplyAtom(c, supported), ReplyAtom(c, check), ReplyAtom(c, moveResize)};
}

std::optional<xcb_window_t> RootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!reply)
        return std::nullopt;
    return reply->root;
}

std::optional<xcb_window_t> WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // Format 32 with at least 4 bytes means one window id is present; only the first value is
    // read.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A manager that has gone away can leave its properties on the root window; its check
// window, which names itself, goes with it.
bool ManagerRunning(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    const auto check = WindowProperty(c, root, atoms.supportingCheck);
    // The check window's own property must name that same window; an absent or different value
    // counts as no manager.
    return check && WindowProperty(c, *check, atoms.supportingCheck) == check;
}

bool ManagerSupports(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    constexpr std::uint32_t chunk = 1024; // atoms per request
    // Offset and length are in 32-bit units, one per atom: a list of 2500 atoms is read at offsets
    // 0, 1024 and 2048, and the third reply has bytes_after 0.
    for (std::uint32_t offset = 0;; offset += chunk) {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atoms.supported, XCB_ATOM_ATOM, offset, chunk), nullptr));
        if (!reply || reply->format != 32)
            return false;
        const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i) {
            if (listed[i] == atoms.moveResize)
                return true;
        }
        if (reply->bytes_after == 0)
            return false;
    }
}

void SendMoveResize(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t moveResize, QPoint pointer,
                    std::uint32_t direction)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    // The data words are root x, root y, direction, button and source, in the order the
    // move-resize message takes them.
    message.data.data32[0] = static_cast<std::uint32_t>(pointer.x());
    message.data.data32[1] = static_cast<std::uint32_t>(pointer.y());
    message.data.data32[2] = direction;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = SourceApplication;
    // The message goes to the root with the substructure masks, so the manager, which selects
    // redirect there, receives it; the flush puts it on the wire at once.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

bool X11MoveResize::IsX11()
{
    return X11Connection() != nullptr;
}

bool X11MoveResize::StartMove(const QWindow& window, QPoint physicalPointer)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Atoms atoms = LookUpAtoms(c);
    if (atoms.supported == XCB_ATOM_NONE || atoms.supportingCheck == XCB_ATOM_NONE || atoms.moveResize == XCB_ATOM_NONE)
        return false;
    const auto root = RootOf(c, id);
    if (!root || !ManagerRunning(c, *root, atoms) || !ManagerSupports(c, *root, atoms))
        return false;
    // The press gave this client the pointer; the manager can only take it once it is free.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    SendMoveResize(c, *root, id, atoms.moveResize, physicalPointer, DirectionMove);
    return true;
}

void X11MoveResize::CancelMove(const QWindow& window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t moveResize = ReplyAtom(c, AskAtom(c, "_NET_WM_MOVERESIZE"));
    const auto root = RootOf(c, id);
    if (moveResize == XCB_ATOM_NONE || !root)
        return;
    SendMoveResize(c, *root, id, moveResize, {}, DirectionCancel);
}

} // namespace Quorvane

#else

namespace Quorvane {

bool X11MoveResize::IsX11()
{
    return false;
}

bool X11MoveResize::StartMove(const QWindow&, QPoint)
{
    return false;
}

void X11MoveResize::CancelMove(const QWindow&) {}

} // namespace Quorvane

#endif
