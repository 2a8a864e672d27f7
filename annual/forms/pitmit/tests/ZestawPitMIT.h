#pragma once

#include "annual/engine/tests/ZestawZalacznika.h"

namespace kl::test {

// The year's profile with the PIT/MIT entries and, when asked, an opener of
// PIT/MIT that only notes its arguments.
class ProfilPitMIT : public ProfilZalacznika {
public:
    explicit ProfilPitMIT(int rok, bool zapisujOtwarcia = false)
        : ProfilZalacznika(rok, "PITMIT", zapisujOtwarcia)
    {
    }
};

// An open set of one taxpayer (nSklada 1) or of spouses, with the
// taxpayer's PIT-36, to which PIT/MIT copies are added.
class ZestawPitMIT : public ZestawZalacznika {
public:
    explicit ZestawPitMIT(int nSklada = 1)
        : ZestawZalacznika(nSklada, "PITMIT", &FormularzZestawienie::nPit36PitMIT,
                           &FormularzZestawienie::nPit36LPitMIT)
    {
    }
};

} // namespace kl::test
