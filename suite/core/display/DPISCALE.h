#pragma once

#include "runtime/Export.h"

#include <optional>

namespace kl {

// The display's DPI factor and lengths scaled by it: what the form pane uses
// to size its bitmaps, scroll bars and page scale.
class KL_EXPORT DPISCALE {
public:
    // The factor of the primary screen (its logical DPI over 96), 1 without
    // a screen; a factor set with ustawNScale takes its place.
    static double nScale();
    // A length in pixels at 96 DPI, scaled by the factor.
    static double Scale(double dlugosc);
    // A fixed factor in place of the screen's (a setting, and for tests);
    // none gives the screen's back.
    static void ustawNScale(std::optional<double> nScale);
    // Whether the factor is to follow the system's display setting; a
    // setting kept for the options, true at start.
    static bool lUseSystemSettings();
    static void ustawLUseSystemSettings(bool lUse);
};

} // namespace kl
