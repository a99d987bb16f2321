#pragma once
// A last action for a program whose connection to the display breaks. Qt's X11 platform then
// ends the process with exit(1) from its event processing: no window closes and nothing after
// the event loop runs. The action runs on that way out, from an exit handler, while the program's
// objects still exist (exit does not unwind the stack). It should not call into the toolkit,
// whose own exit-time clean-up may already have run.
#include <functional>

struct xcb_connection_t;

namespace Quorvane {

class DisplayConnectionLoss {
public:
    // Watches the application's display connection from now on; does nothing where the
    // application has none to lose (no X server). One watch at a time.
    explicit DisplayConnectionLoss(std::function<void()> action);
    ~DisplayConnectionLoss();
    DisplayConnectionLoss(const DisplayConnectionLoss&) = delete;
    DisplayConnectionLoss& operator=(const DisplayConnectionLoss&) = delete;

private:
    static void OnExit();
    [[nodiscard]] bool Broken() const;

    std::function<void()> _action;
    xcb_connection_t* _connection = nullptr;
};

} // namespace Quorvane
