#pragma once
// The failure of a counter operation: a category or counter that does not exist, an instance
// that is absent at the moment of reading, a source that cannot be read.
#include <stdexcept>
#include <string>

namespace Quorvane::Platform {

class CounterError : public std::runtime_error {
public:
    explicit CounterError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace Quorvane::Platform
