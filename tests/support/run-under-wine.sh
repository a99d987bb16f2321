#!/usr/bin/env bash
# Runs a Windows test program under Wine for ctest. The test programs end themselves straight
# after GoogleTest's summary (tests/support/TestExit.h), so nothing is read into what they
# printed: their output passes unchanged and their own exit status is the verdict, and a program
# that a signal ended fails, whatever it printed before.
exec env WINEDEBUG="${WINEDEBUG:--all}" wine "$@"
