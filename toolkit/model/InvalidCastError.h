#pragma once
// Raised when a value or an object is not of the type an operation needs.
#include <stdexcept>

namespace Quorvane {

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Quorvane
