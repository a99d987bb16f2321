#pragma once
// Where a window goes when it is first shown: where it was put (or where the window system puts
// it, when it was put nowhere), or centred on a screen.
namespace Quorvane {

enum class WindowStartupLocation { Manual, CenterScreen };

} // namespace Quorvane
