#pragma once
// The named colours the gauges use, with their ARGB values, and solid brushes of them.
#include "toolkit/model/Brush.h"

#include <memory>

namespace Quorvane::Colors {

constexpr Argb PaleGreen = 0xFF98FB98u;
constexpr Argb SkyBlue = 0xFF87CEEBu;
constexpr Argb Plum = 0xFFDDA0DDu;
constexpr Argb Khaki = 0xFFF0E68Cu;
constexpr Argb Crimson = 0xFFDC143Cu;

} // namespace Quorvane::Colors

namespace Quorvane::Brushes {

// One shared immutable brush per named colour, like the UI toolkit's static brushes.
inline BrushPtr Named(Argb color)
{
    return std::make_shared<const SolidColorBrush>(color);
}
inline const BrushPtr& PaleGreen()
{
    static const BrushPtr b = Named(Colors::PaleGreen);
    return b;
}
inline const BrushPtr& SkyBlue()
{
    static const BrushPtr b = Named(Colors::SkyBlue);
    return b;
}
inline const BrushPtr& Plum()
{
    static const BrushPtr b = Named(Colors::Plum);
    return b;
}
inline const BrushPtr& Khaki()
{
    static const BrushPtr b = Named(Colors::Khaki);
    return b;
}
inline const BrushPtr& Crimson()
{
    static const BrushPtr b = Named(Colors::Crimson);
    return b;
}

} // namespace Quorvane::Brushes
