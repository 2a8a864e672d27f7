#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2018/Warianty2018.h"

namespace kl::rok2018 {

// 31 items per person: without the PIT/O count of the PIT-36L, the PIT/IP
// flags and the DSF-1 pair; the PIT-28/A count before the PIT-28/B count.
std::vector<PoleBlokuOsoby> BlokOsoby()
{
    using Z = FormularzZestawienie;
    return {
        &Z::lPit28,       &Z::lPit36,        &Z::lPit36L,      &Z::lPit37,       &Z::nPit36PitB,
        &Z::nPit36LPitB,  &Z::nPit36PitBR,   &Z::nPit36LPitBR, &Z::nPit36PitDS,  &Z::nPit36LPitDS,
        &Z::nPit36PitMIT, &Z::nPit36LPitMIT, &Z::lPit36PitZ,   &Z::lPit36LPitZ,  &Z::nPit36PitO,
        &Z::nPit37PitO,   &Z::nPit28PitO,    &Z::lPitM,        &Z::nPit28Pit28A, &Z::nPit28Pit28B,
        &Z::nPit36Opcja,  &Z::lPit38,        &Z::lPit39,       &Z::nPitZG,       &Z::nPitZGGdzie,
        &Z::lPit28OrdZU,  &Z::lPit36OrdZU,   &Z::lPit36LOrdZU, &Z::lPit37OrdZU,  &Z::lPit38OrdZU,
        &Z::lPit39OrdZU,
    };
}

} // namespace kl::rok2018
