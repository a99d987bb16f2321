#pragma once
// Asks the kernel to treat this process's resident private pages as cold, so they are the first
// to go when memory runs short: the nearest Linux has to emptying a working set.
namespace Quorvane::Platform {

// False, with errno set, where the kernel does not support it.
bool MarkResidentPagesCold() noexcept;

} // namespace Quorvane::Platform
