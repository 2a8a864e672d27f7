#pragma once

#include "annual/engine/tests/ZestawZalacznika.h"

namespace kl::test {

// The year's profile with the PIT/DS entries and, when asked, an opener of
// PIT/DS that only notes its arguments.
class ProfilPitDS : public ProfilZalacznika {
public:
    explicit ProfilPitDS(int rok, bool zapisujOtwarcia = false)
        : ProfilZalacznika(rok, "PITDS", zapisujOtwarcia)
    {
    }
};

// An open set of one taxpayer (nSklada 1) or of spouses, with the
// taxpayer's PIT-36, to which PIT/DS copies are added.
class ZestawPitDS : public ZestawZalacznika {
public:
    explicit ZestawPitDS(int nSklada = 1)
        : ZestawZalacznika(nSklada, "PITDS", &FormularzZestawienie::nPit36PitDS,
                           &FormularzZestawienie::nPit36LPitDS)
    {
    }
};

} // namespace kl::test
