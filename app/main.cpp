/*
 * Passes the process's arguments to Program::Main and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    return Quorvane::Program::Main(argc, argv);
}
