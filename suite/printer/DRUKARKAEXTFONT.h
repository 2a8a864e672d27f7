#pragma once

#include "suite/printer/Czcionka.h"

namespace kl {

// The printing library's font: made without a surface and selected into a
// print output object.
class KL_EXPORT DRUKARKAEXTFONT : public Czcionka {
public:
    bool zDrukarki() const override { return true; }
};

} // namespace kl
