#pragma once
// The program's entry: configures the UI toolkit and runs its classic desktop lifetime.
#include "toolkit/AppBuilder.h"

namespace Quorvane {

class Program {
public:
    // Nothing of the program reads the command line, and the toolkit is given none of it.
    static int Main(int argc, char** argv);
    static AppBuilder BuildApp();
};

} // namespace Quorvane
