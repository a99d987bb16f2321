#pragma once
// The program's entry: configures the UI toolkit and runs its classic desktop lifetime.
#include "toolkit/AppBuilder.h"

namespace Quorvane {

class Program {
public:
    // Nothing of the program reads the command line, and the toolkit is given none of it.
    static int Main(int argc, char** argv);
    // The toolkit as this program wants it: X11 where PrefersXWayland says so, the embedded
    // Inter faces as the default font, warnings and worse logged one line each.
    static AppBuilder BuildApp();
    // On a Wayland session a window can neither stay on top nor place itself, so the window
    // runs on X11 (XWayland) when the session offers an X display. Not on Windows.
    static bool PrefersXWayland();

private:
    // What the system needs of the process before any other code runs.
    static void PrepareProcess();
};

} // namespace Quorvane
