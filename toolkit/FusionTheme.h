#pragma once
// The program's theme: Qt's Fusion style with a light or a dark palette.
#include "toolkit/ThemeVariant.h"

#include <QPalette>

namespace Quorvane {

class FusionTheme {
public:
    // Applies the style once and the palette of the given variant (Light or Dark); Default
    // restores the platform's own palette.
    void Apply(ThemeVariant actual);

    static QPalette DarkPalette();
    static QPalette LightPalette();

private:
    bool _styleSet = false;
};

} // namespace Quorvane
