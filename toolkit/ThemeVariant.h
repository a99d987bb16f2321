#pragma once
namespace Quorvane {

// Default follows the operating system's light or dark mode.
enum class ThemeVariant { Default, Light, Dark };

} // namespace Quorvane
