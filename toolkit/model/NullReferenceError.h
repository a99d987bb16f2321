#pragma once
// Raised when an operation needs an object or a value and is given none.
#include <stdexcept>

namespace Quorvane {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quorvane
