#pragma once
// The signals that end a desktop session's programs (SIGTERM at logout, SIGHUP when the
// terminal goes, SIGINT from Ctrl+C), turned into bytes on a descriptor that an event loop
// can watch, so the program closes as if its window had been closed.
namespace Quorvane::Platform {

// Installs the handlers once and returns the descriptor that becomes readable when one of the
// signals has arrived; -1 where the platform has no such signals or the set-up failed.
int WatchTerminationSignals() noexcept;

// Empties the descriptor; true when at least one signal had arrived.
bool TakeTerminationSignals(int descriptor) noexcept;

} // namespace Quorvane::Platform
