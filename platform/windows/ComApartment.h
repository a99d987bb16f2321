#pragma once
// The COM apartment of the main thread (Windows only).

namespace Quorvane::Platform {

// Makes the calling thread a single-threaded COM apartment. True when the thread is one now
// (also when it already was); false when it already belongs to the multithreaded apartment.
bool EnterSingleThreadedApartment() noexcept;

} // namespace Quorvane::Platform
