#pragma once

#include "runtime/Export.h"

namespace kl {

// The table pool of the open firm as the shutdown sees it.
class KL_EXPORT PULAZBIOROW {
public:
    PULAZBIOROW() = delete;

    // Closes every work area of the open firm (its queries first) and lets
    // go of the index orders no area holds any more. Nothing without a firm.
    static void zamknijWszystkie();
};

} // namespace kl
