#pragma once
// The program's entry: configures the UI toolkit and runs its classic desktop lifetime.
#include "toolkit/AppBuilder.h"

namespace Quorvane {

class Program {
public:
    // The command line is handed to the toolkit unchanged; nothing of the program reads it.
    static int Main(int argc, char** argv);
    static AppBuilder BuildApp();
};

} // namespace Quorvane
