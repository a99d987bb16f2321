#pragma once
// Wine tells itself apart by an export of its ntdll that Windows does not have.

namespace Quorvane::Testing {

bool RunningUnderWine();

}  // namespace Quorvane::Testing
