#pragma once
// Brushes as the UI toolkit passes them: a solid-colour brush gives its ARGB colour; any other
// kind of brush has no single colour.
#include <QtGlobal>

#include <memory>

namespace Quorvane {

using Argb = quint32; // alpha in bits 24-31, red 16-23, green 8-15, blue 0-7

class IBrush {
public:
    virtual ~IBrush() = default;
};

class SolidColorBrush final : public IBrush {
public:
    explicit SolidColorBrush(Argb color) : _color(color) {}
    [[nodiscard]] Argb Color() const { return _color; }

private:
    Argb _color;
};

using BrushPtr = std::shared_ptr<const IBrush>;

// The colour of a brush as charts take it: the solid colour's four components, grey for a brush
// that is not one solid colour.
constexpr Argb GreyArgb = 0xFF808080u;
inline Argb ColorOf(const IBrush* brush)
{
    if (const auto* solid = dynamic_cast<const SolidColorBrush*>(brush))
        return solid->Color();
    return GreyArgb;
}

} // namespace Quorvane
