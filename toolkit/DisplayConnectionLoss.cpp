#include "toolkit/DisplayConnectionLoss.h"

#include "toolkit/X11Connection.h"

#include <QtGui/qtguiglobal.h>

#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace Quorvane {
namespace {

// The watch in force. It ends before the application object, and with it the connection, goes.
DisplayConnectionLoss* current = nullptr;

} // namespace

DisplayConnectionLoss::DisplayConnectionLoss(std::function<void()> action)
    : _action(std::move(action)), _connection(X11Connection())
{
    if (!_connection)
        return;
    static const bool registered = std::atexit(&DisplayConnectionLoss::OnExit) == 0;
    if (registered)
        current = this;
}

DisplayConnectionLoss::~DisplayConnectionLoss()
{
    if (current == this)
        current = nullptr;
}

bool DisplayConnectionLoss::Broken() const
{
#if QT_CONFIG(xcb)
    return xcb_connection_has_error(_connection) != 0;
#else
    return false;
#endif
}

void DisplayConnectionLoss::OnExit()
{
    if (!current || !current->Broken())
        return;
    try {
        current->_action();
    } catch (...) {
        // The process is ending anyway, with the status it was given.
    }
}

} // namespace Quorvane
