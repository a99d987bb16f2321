#pragma once
// Wine tells itself apart by an export of its ntdll that Windows does not have. Some of Wine's
// functions are stubs that abort the process when called; callers avoid those under Wine.

namespace Quorvane::Platform {

bool RunningUnderWine() noexcept;

} // namespace Quorvane::Platform
