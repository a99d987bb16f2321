#pragma once
// One open performance counter of the local machine, opened for reading only.

namespace Quorvane::Platform {

class PerformanceCounter {
public:
    virtual ~PerformanceCounter() = default;

    // Takes a new sample and returns the value computed from the previous sample and this one.
    // The first reading after opening is 0. Throws CounterError when the instance does not
    // exist at this moment; the previous sample is then kept.
    virtual float NextValue() = 0;

    // Releases the counter; it reads no more.
    virtual void Close() = 0;
};

} // namespace Quorvane::Platform
